#pragma once
// What the parts of NavMesh share. Only for platform/navigation .cpp files.
#include "platform/math/MathUtil.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace platform::nav_detail {

void FreeMesh(dtNavMesh* m);
void FreeQuery(dtNavMeshQuery* q);
void FreeCrowd(dtCrowd* c);

inline Vec3 FromDt(const float* p) { return Vec3(p[0], p[1], p[2]); }

}  // namespace platform::nav_detail
