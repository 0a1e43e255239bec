// libFuzzer target: the model parser over fuzzed bytes. Any crash, out-of-bounds access, hang or
// result outside the limits is a bug in the parser.
#include <cstdint>
#include <cstdlib>

#include "platform/model_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ModelData model;
  ModelParseError error;
  if (ParseModel(data, size, model, error)) {
    if (model.materials.size() > size_t(kMaxModelMaterials) || model.triangles.size() > size_t(kMaxModelTriangles))
      std::abort();
    for (const ModelTriangle& t : model.triangles)
      if (t.material >= int(model.materials.size())) std::abort();
  } else if (error.reason.empty()) {
    std::abort();
  }
  return 0;
}
