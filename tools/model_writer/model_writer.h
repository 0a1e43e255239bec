#pragma once
// Writes models in the kit's text model format (the Metasequoia text subset the kit reads):
// materials, objects of vertices and faces (triangles and quads) with UVs, and the shapes the
// sample models are made of. Header-only; used by the tests, the fuzz seeds, the benchmark and the
// sample-data tool.
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace model_writer {

struct Material {
  std::string name = "material";
  float colour[4] = {1, 1, 1, 1};
  float dif = 0.8f, amb = 0.6f, emi = 0.0f;
  std::string texture;  // empty: none
};

struct Face {
  std::vector<int> corners;  // vertex indices
  int material = 0;          // -1: none
  std::vector<float> uv;     // two per corner, or empty
};

struct Object {
  std::string name = "object";
  bool visible = true;
  std::vector<std::array<float, 3>> vertices;
  std::vector<Face> faces;

  int Vertex(float x, float y, float z) {
    vertices.push_back({x, y, z});
    return static_cast<int>(vertices.size()) - 1;
  }
  void Quad(int a, int b, int c, int d, int material, std::array<float, 8> uv = {0, 0, 1, 0, 1, 1, 0, 1}) {
    faces.push_back({{a, b, c, d}, material, std::vector<float>(uv.begin(), uv.end())});
  }
  void Triangle(int a, int b, int c, int material, std::array<float, 6> uv = {0, 0, 1, 0, 0, 1}) {
    faces.push_back({{a, b, c}, material, std::vector<float>(uv.begin(), uv.end())});
  }
};

struct Model {
  std::vector<Material> materials;
  std::vector<Object> objects;
};

inline std::string Number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", double(v));
  return buffer;
}

inline std::string Write(const Model& model) {
  std::string s = "Metasequoia Document\r\nFormat Text Ver 1.0\r\n\r\nScene {\r\n\tpos 0.0000 0.0000 1500.0000\r\n}\r\n";
  if (!model.materials.empty()) {
    s += "Material " + std::to_string(model.materials.size()) + " {\r\n";
    for (const Material& m : model.materials) {
      s += "\t\"" + m.name + "\" shader(3) col(" + Number(m.colour[0]) + " " + Number(m.colour[1]) + " " +
           Number(m.colour[2]) + " " + Number(m.colour[3]) + ") dif(" + Number(m.dif) + ") amb(" + Number(m.amb) +
           ") emi(" + Number(m.emi) + ") spc(0.0000) power(5.00)";
      if (!m.texture.empty()) s += " tex(\"" + m.texture + "\")";
      s += "\r\n";
    }
    s += "}\r\n";
  }
  for (const Object& o : model.objects) {
    s += "Object \"" + o.name + "\" {\r\n\tdepth 0\r\n\tvisible " + std::string(o.visible ? "15" : "0") +
         "\r\n\tshading 0\r\n\tfacet 59.5\r\n";
    s += "\tvertex " + std::to_string(o.vertices.size()) + " {\r\n";
    for (const auto& v : o.vertices) s += "\t\t" + Number(v[0]) + " " + Number(v[1]) + " " + Number(v[2]) + "\r\n";
    s += "\t}\r\n\tface " + std::to_string(o.faces.size()) + " {\r\n";
    for (const Face& f : o.faces) {
      s += "\t\t" + std::to_string(f.corners.size()) + " V(";
      for (size_t i = 0; i < f.corners.size(); ++i) s += (i ? " " : "") + std::to_string(f.corners[i]);
      s += ")";
      if (f.material >= 0) s += " M(" + std::to_string(f.material) + ")";
      if (!f.uv.empty()) {
        s += " UV(";
        for (size_t i = 0; i < f.uv.size(); ++i) s += (i ? " " : "") + Number(f.uv[i]);
        s += ")";
      }
      s += "\r\n";
    }
    s += "\t}\r\n}\r\n";
  }
  s += "Eof\r\n";
  return s;
}

// ---- Shapes (x right, y up, z forward) ----------------------------------------------------------
// A w x d plate flat in x-z at height y, centred; UVs run 0..repeat.
inline void AddPlateXZ(Object& o, float w, float d, float y = 0, int material = 0, float repeat = 1) {
  const int a = o.Vertex(-w / 2, y, d / 2), b = o.Vertex(w / 2, y, d / 2), c = o.Vertex(w / 2, y, -d / 2),
            e = o.Vertex(-w / 2, y, -d / 2);
  o.Quad(a, b, c, e, material, {0, 0, repeat, 0, repeat, repeat, 0, repeat});
}
// A w x h plate flat in x-y at depth z, centred.
inline void AddPlateXY(Object& o, float w, float h, float z = 0, int material = 0, float repeat = 1) {
  const int a = o.Vertex(-w / 2, h / 2, z), b = o.Vertex(w / 2, h / 2, z), c = o.Vertex(w / 2, -h / 2, z),
            e = o.Vertex(-w / 2, -h / 2, z);
  o.Quad(a, b, c, e, material, {0, 0, repeat, 0, repeat, repeat, 0, repeat});
}
// An axis-aligned box between two corners.
inline void AddBox(Object& o, float x0, float y0, float z0, float x1, float y1, float z1, int material = 0) {
  int v[8];
  for (int i = 0; i < 8; ++i) v[i] = o.Vertex(i & 1 ? x1 : x0, i & 2 ? y1 : y0, i & 4 ? z1 : z0);
  o.Quad(v[0], v[1], v[3], v[2], material);  // front (z0)
  o.Quad(v[5], v[4], v[6], v[7], material);  // back (z1)
  o.Quad(v[4], v[0], v[2], v[6], material);  // left
  o.Quad(v[1], v[5], v[7], v[3], material);  // right
  o.Quad(v[2], v[3], v[7], v[6], material);  // top
  o.Quad(v[4], v[5], v[1], v[0], material);  // bottom
}
// A size x size square in x-z of n x n cells with heights from the function of (column, row).
inline void AddHeightGrid(Object& o, float size, int n, const std::function<float(int, int)>& height,
                          int material = 0) {
  const int first = static_cast<int>(o.vertices.size());
  for (int row = 0; row <= n; ++row)
    for (int col = 0; col <= n; ++col)
      o.Vertex(-size / 2 + size * col / n, height(col, row), size / 2 - size * row / n);
  auto at = [&](int col, int row) { return first + row * (n + 1) + col; };
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      const float u0 = float(col) / n, u1 = float(col + 1) / n, v0 = float(row) / n, v1 = float(row + 1) / n;
      o.Quad(at(col, row), at(col + 1, row), at(col + 1, row + 1), at(col, row + 1), material,
             {u0, v0, u1, v0, u1, v1, u0, v1});
    }
}
// A gate open along z: two posts (post x post x height) at x = +-spread, two beams across.
inline void AddGate(Object& o, float spread, float post, float height, float beam_length, int material = 0) {
  const float p = post / 2;
  AddBox(o, -spread - p, 0, -p, -spread + p, height, p, material);
  AddBox(o, spread - p, 0, -p, spread + p, height, p, material);
  AddBox(o, -beam_length / 2, height - 260, -p * 0.8f, beam_length / 2, height - 180, p * 0.8f, material);
  AddBox(o, -beam_length / 2 - 60, height - 50, -p, beam_length / 2 + 60, height + 50, p, material);
}
// A sphere of radius r, centred, of `around` x `down` segments.
inline void AddSphere(Object& o, float r, int around, int down, int material = 0) {
  const double pi = 3.14159265358979;
  const int first = static_cast<int>(o.vertices.size());
  for (int j = 0; j <= down; ++j)
    for (int i = 0; i <= around; ++i) {
      const double theta = pi * j / down, phi = 2 * pi * i / around;
      o.Vertex(float(r * std::sin(theta) * std::cos(phi)), float(r * std::cos(theta)),
               float(r * std::sin(theta) * std::sin(phi)));
    }
  auto at = [&](int i, int j) { return first + j * (around + 1) + i; };
  for (int j = 0; j < down; ++j)
    for (int i = 0; i < around; ++i) {
      const float u0 = float(i) / around, u1 = float(i + 1) / around, v0 = float(j) / down, v1 = float(j + 1) / down;
      o.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), material, {u0, v0, u1, v0, u1, v1, u0, v1});
    }
}
// An octahedron whose corners lie r from the centre.
inline void AddOctahedron(Object& o, float r, int material = 0) {
  const int top = o.Vertex(0, r, 0), bottom = o.Vertex(0, -r, 0);
  const int ring[4] = {o.Vertex(r, 0, 0), o.Vertex(0, 0, r), o.Vertex(-r, 0, 0), o.Vertex(0, 0, -r)};
  for (int i = 0; i < 4; ++i) {
    o.Triangle(top, ring[i], ring[(i + 1) % 4], material, {0.5f, 0, 0, 1, 1, 1});
    o.Triangle(bottom, ring[(i + 1) % 4], ring[i], material, {0.5f, 1, 0, 0, 1, 0});
  }
}

// One material with one texture and one object: the form of every sample model.
inline Model Single(const std::string& texture, Object object, float emi = 0.0f) {
  Model m;
  Material material;
  material.texture = texture;
  material.emi = emi;
  m.materials.push_back(material);
  m.objects.push_back(std::move(object));
  return m;
}

}  // namespace model_writer
