/*
 * Turns a gathered DrawList into OpenGL calls: lit instanced meshes, then blended sprites, then a
 * flat layer of UI canvas and overlay batched through Dear ImGui. The order matters, since sprites
 * test against the depth the meshes wrote and the flat layer covers both. Meshes are uploaded on
 * first sight and cached in meshes_ by address, beside a weak pointer that tells when the mesh has
 * died. Construction, drawing and destruction all need the same GL context to be current. Each
 * pass sets the blend, cull and depth-test state it relies on; the depth mask and scissor test are
 * put back by the pass that changes them.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cfloat>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/World.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/Overlay.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/render/DrawList.h"
#include "platform/render/Frustum.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiCanvas.h"

namespace platform {

namespace {

// Drawn instanced: one draw per mesh, each instance with its pose, material and lights.
constexpr const char* kLitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;       // 2..5
layout(location = 6) in mat3 iNormalMat;   // 6..8
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec3 iEmission;
layout(location = 11) in ivec4 iInfo;      // light count, unlit
layout(location = 12) in ivec4 iLightsA;   // indices of its lights in the frame's list
layout(location = 13) in ivec4 iLightsB;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out ivec4 vInfo;
flat out ivec4 vLightsA;
flat out ivec4 vLightsB;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = iNormalMat * aNormal;
  vColor = iColor;
  vEmission = iEmission;
  vInfo = iInfo;
  vLightsA = iLightsA;
  vLightsB = iLightsB;
  gl_Position = uViewProj * w;
})";

// The array size comes first, from the C++ limit.
constexpr const char* kLitFs = R"(
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in ivec4 vInfo;
flat in ivec4 vLightsA;
flat in ivec4 vLightsB;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uFogDensity;
uniform vec3 uFogColor;
// Per light, four entries: position and type, direction and range, colour and the cosine of
// the spot's outer edge, the cosine of its inner edge.
uniform vec4 uLights[MAX_LIGHTS * 4];
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = uEye - vWorld;
  float eyeDist = length(toEye);
  vec3 v = toEye / max(eyeDist, 1e-4);
  vec3 diffuse = uAmbient;
  vec3 specular = vec3(0.0);
  for (int k = 0; k < vInfo.x; ++k) {
    int i = k < 4 ? vLightsA[k] : vLightsB[k - 4];
    vec4 posType = uLights[4 * i], dirRange = uLights[4 * i + 1], colorOuter = uLights[4 * i + 2];
    int type = int(posType.w);
    vec3 l;
    float att = 1.0;
    if (type == 0) {
      l = -dirRange.xyz;
    } else {
      vec3 d = posType.xyz - vWorld;
      float dist = length(d);
      l = d / max(dist, 1e-4);
      float x = clamp(1.0 - (dist * dist) / (dirRange.w * dirRange.w), 0.0, 1.0);
      att = x * x;
      if (type == 2) att *= smoothstep(colorOuter.w, uLights[4 * i + 3].x, dot(-l, dirRange.xyz));
    }
    float ndl = max(dot(n, l), 0.0);
    diffuse += colorOuter.rgb * ndl * att;
    if (ndl > 0.0) specular += colorOuter.rgb * att * pow(max(dot(n, normalize(l + v)), 0.0), 32.0) * 0.25;
  }
  vec3 c = vInfo.y != 0 ? vColor.rgb : vColor.rgb * diffuse + specular;
  c += vEmission;
  float fog = exp(-uFogDensity * eyeDist);
  fragColor = vec4(mix(uFogColor, c, fog), vColor.a);
})";

// Corners arrive in world space, already turned toward the camera by DrawSprites, so there is no
// model matrix here.
constexpr const char* kSpriteVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// Draws a soft round dot without a texture: r is 0 at the quad's centre and 1 at the middle of
// each side. Alpha is full up to r = 0.5, half at 0.75 and gone at 1, so the corners (r about
// 1.41) are discarded. Fog tints the colour but leaves the alpha alone.
constexpr const char* kSpriteFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uEye;
uniform float uFogDensity;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  float r = length(vUv * 2.0 - 1.0);
  float a = vColor.a * (1.0 - smoothstep(0.5, 1.0, r));
  if (a <= 0.003) discard;
  float fog = exp(-uFogDensity * length(uEye - vWorld));
  fragColor = vec4(mix(uFogColor, vColor.rgb, fog), a);
})";

constexpr const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
})";

// Glyphs and solid shapes share this shader: ImGui points the uv of a solid shape at a white texel
// in the font atlas, which leaves the vertex colour unchanged.
constexpr const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); })";

// The caller owns the returned shader. On failure the log is copied out before the shader is
// deleted, since the message goes with it.
GLuint Compile(GLenum kind, const char* src) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader compile failed: ") + log);
  }
  return s;
}

GLuint Link(const char* vs, const char* fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only flags it; GL frees it together with the program, so the
  // destructor has just the programs to delete.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    glDeleteProgram(p);
    throw std::runtime_error(std::string("shader link failed: ") + log);
  }
  return p;
}

// A uniform the linker dropped as unused gives -1, which the glUniform calls silently ignore.
GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

ImU32 ToImColor(Color c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)));
}

// Uploaded as raw bytes: the constructor's attribute pointers take their offsets from this layout,
// and their component counts (3, 2, 4) must follow its types.
struct SpriteVertex {
  Vec3 pos;
  Vec2 uv;
  Color color;
};

}  // namespace

GlRenderer::GlRenderer() {
  // The shader reads light indices 0 to 3 from the first ivec4 and 4 to 7 from the second, so
  // another limit needs other attributes and another lookup.
  static_assert(kMaxLightsPerDraw == 8, "the lit shader passes a draw's lights in two ivec4");
  // GLSL wants #version before anything else, so the define goes between it and the body; that is
  // why kLitFs has no version line of its own.
  const std::string litFs = "#version 330 core\n#define MAX_LIGHTS " + std::to_string(Renderer::kMaxLights) + kLitFs;
  litProgram_ = Link(kLitVs, litFs.c_str());
  spriteProgram_ = Link(kSpriteVs, kSpriteFs);
  uiProgram_ = Link(kUiVs, kUiFs);
  const GLuint lp = litProgram_;
  lit_ = {U(lp, "uViewProj"), U(lp, "uAmbient"), U(lp, "uEye"), U(lp, "uFogDensity"), U(lp, "uFogColor"), U(lp, "uLights")};
  glGenBuffers(1, &instanceVbo_);
  sprite_ = {U(spriteProgram_, "uViewProj"), U(spriteProgram_, "uEye"), U(spriteProgram_, "uFogDensity"),
             U(spriteProgram_, "uFogColor")};
  ui_ = {U(uiProgram_, "uProj"), U(uiProgram_, "uTex")};

  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteVbo_);
  // The VAO records each attribute pointer together with the buffer bound at that moment, so the
  // buffer must be bound first. Later uploads refill the same buffer without touching the VAO.
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, color)));

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // The index buffer binding is itself part of the VAO, so it has to be made while uiVao_ is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // Colours are four packed bytes; GL_TRUE normalises them, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  imgui_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(imgui_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files to disk.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // The built-in font, rasterised large so scaled-up menu text stays sharp.
  ImFontConfig cfg;
  cfg.SizePixels = 26.f;
  io.Fonts->AddFontDefault(&cfg);
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // Asking for the pixels also builds the atlas, which must exist before the first NewFrame. The
  // pixel memory stays ImGui's.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
  // count as incomplete without this line.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // The GL name travels through ImGui as an opaque ID and comes back from GetTexID in RenderImGui,
  // where it is cast back and bound.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
}

// The cache holds GL names as plain integers, so destroying the map would not free them; each must
// be deleted here while the context is still current.
GlRenderer::~GlRenderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteBuffers(1, &spriteVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteBuffers(1, &uiIbo_);
  glDeleteTextures(1, &fontTexture_);
  glDeleteProgram(litProgram_);
  glDeleteProgram(spriteProgram_);
  glDeleteProgram(uiProgram_);
  if (imgui_) ImGui::DestroyContext(imgui_);
}

// Returns the GPU copy of a mesh, building it when the cache has none for this very object. Mesh
// data changed in place after the upload is not noticed; new geometry needs a new Mesh object.
// DrawScene keeps pointers to the results across further calls, so meshes_ must be a map whose
// elements stay put when others are inserted.
const GlRenderer::GpuMesh& GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  // A freed mesh's address may come back for a new one: the weak pointer tells them apart.
  if (it != meshes_.end() && it->second.source.lock() == mesh) return it->second;
  GpuMesh g;
  // An entry left by a dead mesh lends its VAO and buffers to the new one; glBufferData below
  // replaces their contents, so no names leak.
  if (it != meshes_.end()) {
    g = it->second;
  } else {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.source = mesh;
  std::vector<float> interleaved;
  interleaved.reserve(mesh->positions.size() * 6);
  for (size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vec3 p = mesh->positions[i];
    // Positions without a matching normal get one pointing straight up.
    const Vec3 n = i < mesh->normals.size() ? mesh->normals[i] : kUp;
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  // Attributes 2 to 13 advance once per instance, not per vertex. Only that is stored here;
  // PointInstances sets their pointers before each draw, because the offset differs from run to
  // run.
  for (GLuint a = 2; a <= 13; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(mesh->indices.size());
  g.box = mesh->ComputeBounds();
  // The culling radius is the distance from the box's centre to the farthest vertex, often tighter
  // than the box's half diagonal: 1 against 1.73 for a unit sphere.
  g.radius = 0.f;
  for (const Vec3& p : mesh->positions) g.radius = std::max(g.radius, Distance(p, g.box.Center()));
  return meshes_[mesh.get()] = g;
}

// Frees entries whose mesh has died. It invalidates the GpuMesh pointers in visible_, so Draw
// calls it after the passes, and DrawScene clears visible_ before filling it again.
void GlRenderer::DropStaleMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::Draw(const DrawList& frame, World& world) {
  const RenderSettings& rs = world.Service<RenderSettings>();
  glViewport(0, 0, static_cast<GLsizei>(frame.screenSize.x), static_cast<GLsizei>(frame.screenSize.y));
  glClearColor(rs.clearColor.r, rs.clearColor.g, rs.clearColor.b, 1.f);
  // glClear obeys the depth mask: with writes off, the last frame's depth would stay and hide new
  // pixels.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (frame.camera) {
    DrawScene(frame, world);
    DrawSprites(frame, world);
  }
  DrawFlat(frame, world);
  // Sweeps every 300th frame, about five seconds at 60 frames per second; until then a dead mesh
  // only costs GPU memory.
  if (++frames_ % 300 == 0) DropStaleMeshes();
}

// Works in four steps: set uniforms and lights, cull and sort the items, fill one instance buffer
// in draw order, then issue one instanced draw per mesh. visible_, groupOf_ and instances_ are
// scratch space refilled by each call.
void GlRenderer::DrawScene(const DrawList& frame, World& world) {
  const RenderSettings& rs = world.Service<RenderSettings>();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Our triangles face where cross(b - a, c - a) points; in a left-handed view that is
  // clockwise on screen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glUseProgram(litProgram_);
  const Mat4 viewProj = frame.projection * frame.view;
  glUniformMatrix4fv(lit_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(lit_.ambient, 1, glm::value_ptr(Vec3(rs.ambient)));
  glUniform3fv(lit_.eye, 1, glm::value_ptr(frame.eye));
  // Zero density turns fog off without a second shader: exp(0) is 1, and the mix then yields the
  // plain colour.
  glUniform1f(lit_.fogDensity, rs.fog ? rs.fogDensity : 0.f);
  glUniform3fv(lit_.fogColor, 1, glm::value_ptr(Vec3(rs.fogColor)));

  // The frame's lights in the shader's packing, four entries each.
  const size_t count = std::min(frame.lights.size(), Renderer::kMaxLights);
  std::array<std::array<Vec4, 4>, Renderer::kMaxLights> packed{};
  for (size_t i = 0; i < count; ++i) {
    const auto& l = frame.lights[i];
    // spotAngle is the full cone, hence the half, and the inner edge lies at 80% of it. For 60
    // degrees the outer edge is at 30 (cosine 0.866) and the inner at 24 (0.914), with smoothstep
    // fading between. The lower clamp keeps the two cosines apart, since smoothstep is undefined
    // for equal edges.
    const float half = glm::radians(Clamp(l.spotAngle, 1.f, 179.f) * 0.5f);
    // The shader takes type 0 as directional and 2 as spot, so the order of Light::Type is part of
    // this packing. The range floor matches the one in LightsReaching and keeps the shader from
    // dividing by zero.
    packed[i] = {Vec4(l.position, static_cast<float>(static_cast<int>(l.type))),
                 Vec4(SafeNormalize(l.direction), std::max(l.range, 0.01f)),
                 Vec4(Vec3(l.color) * l.intensity, std::cos(half)), Vec4(std::cos(half * 0.8f), 0.f, 0.f, 0.f)};
  }
  if (count > 0) glUniform4fv(lit_.lights, static_cast<GLsizei>(count * 4), glm::value_ptr(packed[0][0]));

  // What the camera can see, nearest first so hidden pixels fail the depth test early.
  const Frustum frustum(viewProj);
  visible_.clear();
  for (const auto& item : frame.items) {
    if (!item.mesh || item.mesh->indices.empty()) continue;
    const GpuMesh& g = Upload(item.mesh);
    const Vec3 centre(item.model * Vec4(g.box.Center(), 1.f));
    const glm::mat3 linear(item.model);
    // The longest transformed axis scales the radius, so uneven scaling doesn't cull too early:
    // scale (1, 3, 2) turns a radius of 0.5 into 1.5.
    const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    if (!frustum.Sees(centre, g.radius * scale)) continue;
    // The world box around the turned and scaled local one.
    const Vec3 half = glm::mat3(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2])) * (g.box.Size() * 0.5f);
    // Squared distance sorts the same as distance and saves the root.
    const Vec3 d = centre - frame.eye;
    visible_.push_back({&item, &g, glm::dot(d, d), Bounds{centre - half, centre + half}, 0});
  }
  // Both counters are set before the early return, so an empty view reports zeros, not the
  // previous frame's numbers.
  drawn_ = visible_.size();
  drawCalls_ = 0;
  if (visible_.empty()) return;
  std::stable_sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) { return a.depth < b.depth; });
  // One draw per mesh: the meshes in the order of their nearest item, each one's items
  // nearest first.
  groupOf_.clear();
  // The size is read before the insertion, so the first mesh met becomes group 0, the next new one
  // 1, and a repeat keeps its number. Items using meshes A, B, A by depth get 0, 1, 0; the stable
  // sort then makes A, A, B without disturbing the depth order inside a group.
  for (Visible& v : visible_) v.group = groupOf_.try_emplace(v.gpu, static_cast<int>(groupOf_.size())).first->second;
  std::stable_sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) { return a.group < b.group; });

  // instances_[k] describes visible_[k], so this must come after the last sort.
  instances_.resize(visible_.size());
  std::array<int, kMaxLightsPerDraw> lights{};
  for (size_t k = 0; k < visible_.size(); ++k) {
    const DrawList::Item& item = *visible_[k].item;
    Instance& in = instances_[k];
    in.model = item.model;
    // Normals need the inverse transpose, as the model matrix would tilt them off the surface
    // under uneven scale: stretching x by 2 must halve a normal's x, not double it.
    in.normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    in.color = item.color;
    // Emission's alpha serves as its strength and is multiplied in here, because the shader
    // receives three channels.
    in.emission = Vec3(item.emission) * item.emission.a;
    // Indices come back in ascending order, so those beyond count sit at the end, where the loop
    // below strips them.
    size_t n = item.unlit ? 0 : frame.LightsReaching(visible_[k].box, lights);
    // The Renderer keeps the list within kMaxLights; nothing past it is drawn.
    while (n > 0 && static_cast<size_t>(lights[n - 1]) >= count) --n;
    in.info = {static_cast<int>(n), item.unlit ? 1 : 0, 0, 0};
    in.lights.fill(0);
    std::copy_n(lights.begin(), n, in.lights.begin());
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Respecifying the whole buffer lets the driver hand out new storage instead of waiting for
  // draws that still read the old.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
               GL_STREAM_DRAW);
  // Each pass takes one run [first, last) of equal groups. Runs of 3 and 2 items give two draws,
  // starting at instances 0 and 3.
  for (size_t first = 0; first < visible_.size();) {
    size_t last = first;
    while (last < visible_.size() && visible_[last].group == visible_[first].group) ++last;
    const GpuMesh& g = *visible_[first].gpu;
    glBindVertexArray(g.vao);
    PointInstances(first * sizeof(Instance));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(last - first));
    ++drawCalls_;
    first = last;
  }
  glBindVertexArray(0);
}

// Moves the per-instance attributes to a run's first instance; OpenGL 3.3 has no draw call that
// takes a base instance. The mesh's VAO and instanceVbo_ must both be bound, since the pointers
// are stored in the one and refer to the other.
void GlRenderer::PointInstances(size_t offset) {
  const GLsizei stride = sizeof(Instance);
  auto at = [offset](size_t field) { return reinterpret_cast<void*>(offset + field); };
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + c * sizeof(Vec4)));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) + c * sizeof(Vec3)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribPointer(10, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emission)));
  glVertexAttribIPointer(11, 4, GL_INT, stride, at(offsetof(Instance, info)));
  glVertexAttribIPointer(12, 4, GL_INT, stride, at(offsetof(Instance, lights)));
  glVertexAttribIPointer(13, 4, GL_INT, stride, at(offsetof(Instance, lights) + 4 * sizeof(int)));
}

void GlRenderer::DrawSprites(const DrawList& frame, World& world) {
  if (frame.sprites.empty()) return;
  const RenderSettings& rs = world.Service<RenderSettings>();
  // Camera-facing quads: the view's right and up axes in world space.
  const Vec3 right(frame.view[0][0], frame.view[1][0], frame.view[2][0]);
  // The rows of the view's rotation are the camera's axes, because a rotation's inverse is its
  // transpose.
  const Vec3 up(frame.view[0][1], frame.view[1][1], frame.view[2][1]);
  std::vector<SpriteVertex> verts;
  verts.reserve(frame.sprites.size() * 6);
  for (const auto& s : frame.sprites) {
    // size is the full edge length, hence the half: size 2 reaches 1 unit to each side of the
    // position.
    const Vec3 r = right * (s.size * 0.5f), u = up * (s.size * 0.5f);
    const SpriteVertex a{s.position - r - u, {0.f, 0.f}, s.color}, b{s.position + r - u, {1.f, 0.f}, s.color},
        c{s.position + r + u, {1.f, 1.f}, s.color}, d{s.position - r + u, {0.f, 1.f}, s.color};
    verts.insert(verts.end(), {a, b, c, a, c, d});
  }
  glEnable(GL_DEPTH_TEST);
  // Sprites test depth but don't write it; otherwise the faded rim of one would cut holes in
  // sprites drawn later behind it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(spriteProgram_);
  const Mat4 viewProj = frame.projection * frame.view;
  glUniformMatrix4fv(sprite_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(sprite_.eye, 1, glm::value_ptr(frame.eye));
  glUniform1f(sprite_.fogDensity, rs.fog ? rs.fogDensity : 0.f);
  glUniform3fv(sprite_.fogColor, 1, glm::value_ptr(Vec3(rs.fogColor)));
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(SpriteVertex)), verts.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// Canvas rectangles are already in pixels. Commands are painted in order, so later ones cover
// earlier ones.
void GlRenderer::PaintUi(ImDrawList& dl, const UiCanvas& canvas) {
  for (const UiDrawCommand& c : canvas.Commands()) {
    const ImVec2 a(c.rect.min.x, c.rect.min.y), b(c.rect.max.x, c.rect.max.y);
    switch (c.kind) {
      case UiDrawCommand::Kind::Fill:
        if (c.rect.Width() > 0.f && c.rect.Height() > 0.f) dl.AddRectFilled(a, b, ToImColor(c.color));
        break;
      case UiDrawCommand::Kind::Outline:
        dl.AddRect(a, b, ToImColor(c.color), 0.f, 0, std::max(1.f, c.rect.Height() * 0.05f));
        break;
      case UiDrawCommand::Kind::Text: {
        ImFont* font = ImGui::GetFont();
        // Measured at the drawn size without wrapping, to place the text: 100 pixels of text
        // centred in a rectangle from x = 0 to 300 start at 100. Vertically it is centred for
        // every alignment.
        const ImVec2 size = font->CalcTextSizeA(c.fontPixels, FLT_MAX, 0.f, c.text.c_str());
        float x = c.rect.min.x;
        if (c.align == UiText::Align::Center) x = c.rect.Center().x - size.x * 0.5f;
        if (c.align == UiText::Align::Right) x = c.rect.max.x - size.x;
        const float y = c.rect.Center().y - size.y * 0.5f;
        dl.AddText(font, c.fontPixels, ImVec2(x, y), ToImColor(c.color), c.text.c_str());
        break;
      }
    }
  }
}

// Overlay coordinates are fractions of the screen, turned into pixels here, so shapes follow the
// window's size.
void GlRenderer::PaintOverlay(ImDrawList& dl, const Overlay& overlay, Vec2 screen) {
  std::vector<const Overlay::Shape*> shapes;
  for (const auto& s : overlay.Shapes()) shapes.push_back(&s);
  // Lower layers are painted first, and shapes sharing a layer keep the order in which the overlay
  // lists them.
  std::stable_sort(shapes.begin(), shapes.end(), [](auto* a, auto* b) { return a->layer < b->layer; });
  for (const Overlay::Shape* s : shapes) {
    const ImVec2 a(s->min.x * screen.x, s->min.y * screen.y), b(s->max.x * screen.x, s->max.y * screen.y);
    const ImU32 col = ToImColor(s->color);
    switch (s->kind) {
      case Overlay::Kind::Rect: dl.AddRectFilled(a, b, col); break;
      case Overlay::Kind::RectOutline: dl.AddRect(a, b, col, 0.f, 0, 2.f); break;
      // For a circle, min is the centre and max.x the radius as a fraction of the screen's height:
      // 0.1 on a 1280x720 screen gives 72 pixels. Using one axis for the radius keeps it round.
      case Overlay::Kind::Circle: dl.AddCircleFilled(a, s->max.x * screen.y, col, 32); break;
      case Overlay::Kind::Text: dl.AddText(ImGui::GetFont(), s->size * screen.y, a, col, s->text.c_str()); break;
    }
  }
}

// ImGui serves here as a batcher for rectangles and text: both painters write to the foreground
// list, without a window. The overlay goes second and so lies over the canvas.
void GlRenderer::DrawFlat(const DrawList& frame, World& world) {
  ImGui::SetCurrentContext(imgui_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(frame.screenSize.x, frame.screenSize.y);
  // ImGui requires a positive time step, so a world whose DeltaTime is zero gets a tiny one.
  io.DeltaTime = std::max(world.DeltaTime(), 1e-4f);
  ImGui::NewFrame();
  ImDrawList& dl = *ImGui::GetForegroundDrawList();
  if (const UiCanvas* canvas = world.FindService<UiCanvas>()) PaintUi(dl, *canvas);
  if (const Overlay* overlay = world.FindService<Overlay>()) PaintOverlay(dl, *overlay, frame.screenSize);
  // Render ends the frame and fills the draw data RenderImGui reads, so it has to come between the
  // painters and that call.
  ImGui::Render();
  RenderImGui(frame.screenSize);
}

void GlRenderer::RenderImGui(Vec2 screen) {
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data || data->CmdListsCount == 0) return;
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so the framebuffer's alpha accumulates coverage; sharing the colour
  // factors would multiply the source alpha by itself.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(uiProgram_);
  // Bottom and top are swapped so y grows downward, as in ImGui: on a 720 pixel high screen y = 0
  // lands at clip +1 and y = 720 at -1.
  const Mat4 proj = glm::orthoRH_NO(0.f, screen.x, screen.y, 0.f, -1.f, 1.f);
  glUniformMatrix4fv(ui_.proj, 1, GL_FALSE, glm::value_ptr(proj));
  glUniform1i(ui_.tex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    // Every list overwrites the same two buffers, so its commands must be issued before the next
    // list is uploaded.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)), list->VtxBuffer.Data,
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) continue;
      const ImVec4 clip = cmd.ClipRect;
      // An empty clip rectangle shows nothing, and a negative width or height would be a GL error
      // in glScissor.
      if (clip.z <= clip.x || clip.w <= clip.y) continue;
      // ImGui measures clip rectangles from the top, GL from the bottom: on a 720 pixel high
      // screen, a clip from y = 100 to 150 starts at 720 - 150 = 570 and is 50 high.
      glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(screen.y - clip.w), static_cast<GLsizei>(clip.z - clip.x),
                static_cast<GLsizei>(clip.w - clip.y));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      // IdxOffset counts indices while GL wants bytes: offset 6 with 16-bit indices is byte 12.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
    }
  }
  // Left on, the scissor test would also crop the next frame's glClear and scene to the last clip
  // rectangle.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace platform
