// Writes the model fuzzer's starting corpus: the sample shapes the model writer makes, with and
// without materials and textures, and with a few extra chunks the parser skips.
#include <fstream>
#include <string>

#include "model_writer/model_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  namespace mw = model_writer;
  int n = 0;
  auto save = [&](const std::string& text) {
    std::ofstream(std::string(argv[1]) + "/model_" + std::to_string(n++) + ".mqo", std::ios::binary) << text;
  };
  mw::Object plate, box, grid, gate, ball, octa;
  mw::AddPlateXZ(plate, 256, 256);
  mw::AddBox(box, -128, 0, -128, 128, 16, 128);
  mw::AddHeightGrid(grid, 256, 4, [](int c, int r) { return float((c * 7 + r * 3) % 20); });
  mw::AddGate(gate, 600, 100, 1200, 1600);
  mw::AddSphere(ball, 250, 6, 4);
  mw::AddOctahedron(octa, 120);
  for (const mw::Object* o : {&plate, &box, &grid, &gate, &ball, &octa}) save(mw::Write(mw::Single("t.png", *o)));
  mw::Model bare;
  bare.objects.push_back(plate);
  bare.objects[0].faces[0].material = -1;
  save(mw::Write(bare));
  save("Metasequoia Document\nFormat Text Ver 1.1\nScene {\n amb 0.25 0.25 0.25\n dirlights 1 {\n  light {\n  }\n }\n}\n"
       "Material 1 {\n\"a\" col(1 0 0 0.5) tex(\"a\\\\b.png\")\n}\nObject \"o\" {\n visible 0\n vertex 3 {\n"
       "  0 0 0\n  1 0 0\n  0 1 0\n }\n face 2 {\n  3 V(0 1 2) M(0) UV(0 0 1 0 0 1)\n  2 V(0 1)\n }\n}\nEof\n");
  return 0;
}
