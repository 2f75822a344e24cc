/*
 * Builds the navigation surface on its own entity, or does nothing without one.
 */
#include "content/NavMeshBaker.h"

#include "platform/core/Entity.h"
#include "platform/navigation/NavSurface.h"

namespace content {

void NavMeshBaker::OnStart() {
  if (auto* surface = entity().Get<platform::NavSurface>()) surface->Build();
}

}  // namespace content
