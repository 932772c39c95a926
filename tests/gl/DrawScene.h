// One draw of a linked program into a small floating-point target, in the
// current OpenGL 4.3 core context: a quad that covers the target, vertex data
// chosen by each attribute's semantic, every uniform filled by its name
// through the program's own introspection, and a 1x1 white texture on every
// sampler. Blending, culling and depth testing are off, and depth is clamped
// instead of clipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gl/GLFunctions.h"

namespace gltest {

// The image of one colour target: RGBA, row by row from the bottom.
using SImage = std::vector<float>;

struct SDrawInputs {
    // The value of the uniform `name` (without block or array parts) at array element `element`, as many
    // floats as its type has components (matrices column by column); false for a name it does not know.
    std::function<bool(const std::string& name, int element, std::vector<float>& value)> uniform;
    // The vertex-format semantic whose data the attribute `name` reads, or -1 for a name it does not know.
    std::function<int(const std::string& name)> attribute;
};

class CDrawScene {
public:
    static constexpr int kSize = 8;
    // What the targets hold where no fragment is written.
    static constexpr float kClearColor[4] = {0.25f, 0.5f, 0.75f, 0.125f};

    explicit CDrawScene(const SGLFunctions& gl);
    ~CDrawScene();

    CDrawScene(const CDrawScene&) = delete;
    CDrawScene& operator=(const CDrawScene&) = delete;

    // Draws with `program` into `targets` colour targets (outputs 0 to targets - 1); false with the reason
    // in `failure` when an input has no value or the driver reports an error.
    bool Draw(GLuint program, const SDrawInputs& inputs, int targets, std::vector<SImage>& images,
              std::string& failure);

    // The vertex data of the semantic at the quad's corner (x, y), each -1 or 1: four components.
    static std::vector<float> VertexData(int semantic, float x, float y);

private:
    bool FillUniforms(GLuint program, const SDrawInputs& inputs, std::vector<GLuint>& buffers,
                      std::string& failure);
    bool FillAttributes(GLuint program, const SDrawInputs& inputs, std::vector<GLuint>& buffers,
                        std::string& failure);

    const SGLFunctions& gl_;
    GLuint white2D_ = 0;
    GLuint whiteCube_ = 0;
};

}  // namespace gltest
