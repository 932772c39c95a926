/*
 * Draws a quad with a linked program into a small float framebuffer and reads the pixels back.
 * Draw makes the program current, lets FillUniforms and then FillAttributes ask the program what
 * it needs and fetch the values through the callbacks in SDrawInputs, then renders, reads each
 * target and deletes the objects it made. The two fill steps share a list of buffer names, which
 * Draw frees even when one of them fails. The white textures are made once in the constructor and
 * stay bound to units 0 and 1, where the samplers are pointed. The context must be current from
 * construction to destruction.
 */
#include "gl/DrawScene.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/Vocabulary.h"

namespace gltest {

namespace {

using shaderengine::ESemantic;

// The quad as two triangles, corner by corner.
constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};

constexpr GLenum kCubeFaces[6] = {
    GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
};

// The texture units of the two white textures.
constexpr GLint kUnit2D = 0;
constexpr GLint kUnitCube = 1;

// A vector counts as one column, so the copy loop in FillUniforms handles scalars, vectors and
// matrices alike. The product of columns and rows is the number of floats expected: 3 for a vec3,
// 9 for a mat3.
struct SUniformType {
    GLenum type;
    int columns;  // 1 for a scalar or a vector
    int rows;     // the components of a column
};

// The types FillUniforms can upload from floats. A new row also needs its own case in the switch
// there, because the default case uploads a mat4.
constexpr SUniformType kUniformTypes[] = {
    {GL_FLOAT, 1, 1},      {GL_FLOAT_VEC2, 1, 2}, {GL_FLOAT_VEC3, 1, 3}, {GL_FLOAT_VEC4, 1, 4},
    {GL_FLOAT_MAT2, 2, 2}, {GL_FLOAT_MAT3, 3, 3}, {GL_FLOAT_MAT4, 4, 4},
};

// Looks the type up by linear search. Types that are not in the table, such as integers and
// booleans, give null, which FillUniforms turns into a failure.
const SUniformType* UniformType(GLenum type) {
    for (const SUniformType& row : kUniformTypes) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

// "Block.member[0]" -> "member".
std::string BaseName(std::string name) {
    // The bracket goes first, so the dot search sees only the text before it. A name with neither
    // comes back unchanged.
    const std::size_t bracket = name.find('[');
    if (bracket != std::string::npos) {
        name.erase(bracket);
    }
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::string GLErrorText(GLenum error) {
    char text[32];
    std::snprintf(text, sizeof text, "GL error 0x%04x", static_cast<unsigned>(error));
    return text;
}

}  // namespace

// Keeps a reference to the function table, so the table must outlive the scene. The bindings made
// here are relied on by later draws: binding another texture of the same kind to unit 0 or 1
// changes what the program samples.
CDrawScene::CDrawScene(const SGLFunctions& gl) : gl_(gl) {
    const unsigned char white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white2D_);
    gl_.ActiveTexture(GL_TEXTURE0 + kUnit2D);
    gl_.BindTexture(GL_TEXTURE_2D, white2D_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // Neither filter uses mipmaps, so sampling reads level 0 whatever the texture coordinates do.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.GenTextures(1, &whiteCube_);
    gl_.ActiveTexture(GL_TEXTURE0 + kUnitCube);
    gl_.BindTexture(GL_TEXTURE_CUBE_MAP, whiteCube_);
    // A cube map is complete only when its six faces have the same size and format, so each face
    // gets the same white texel.
    for (const GLenum face : kCubeFaces) {
        gl_.TexImage2D(face, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    gl_.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Deleting the textures calls into OpenGL, so the scene has to go before its context does.
CDrawScene::~CDrawScene() {
    gl_.DeleteTextures(1, &white2D_);
    gl_.DeleteTextures(1, &whiteCube_);
}

// Gives distinct, smoothly varying data per semantic, so that a mixed-up input tends to show in
// the picture. For corner (1, -1), u is 1 and v is 0: the first UV set is (1, 0), the second
// (0.75, 0.25), and the third swaps the two to (0, 1).
std::vector<float> CDrawScene::VertexData(int semantic, float x, float y) {
    const float u = (x + 1.0f) * 0.5f;
    const float v = (y + 1.0f) * 0.5f;
    switch (static_cast<ESemantic>(semantic)) {
        case ESemantic::VS_POSITION:
            // The height is 0.25 at two opposite corners and -0.25 at the other two, so the
            // position also varies in z.
            return {x, y, 0.25f * x * y, 1.0f};
        case ESemantic::VS_NORMAL: {
            // The direction is (0.3x, 0.4y, 1), and 0.09 and 0.16 are the squares of its factors.
            // At a corner the length is the root of 1.25, about 1.118, which makes z about 0.894.
            const float length = std::sqrt(0.09f * x * x + 0.16f * y * y + 1.0f);
            return {0.3f * x / length, 0.4f * y / length, 1.0f / length, 0.0f};
        }
        case ESemantic::VS_TANGENT: {
            const float length = std::sqrt(1.0f + 0.04f * y * y);
            return {1.0f / length, 0.2f * y / length, 0.0f, 0.0f};
        }
        case ESemantic::VS_COLOR:
            return {0.5f + 0.4f * x, 0.5f + 0.4f * y, 0.3f, 0.8f};
        case ESemantic::VS_COLOR2:
            return {0.2f, 0.6f + 0.3f * x, 0.4f + 0.2f * y, 1.0f};
        case ESemantic::VS_UV:
            return {u, v, 0.0f, 1.0f};
        case ESemantic::VS_UV2:
            return {0.25f + 0.5f * u, 0.25f + 0.5f * v, 0.0f, 1.0f};
        case ESemantic::VS_UV3:
            return {v, u, 0.0f, 1.0f};
        case ESemantic::VS_BLENDWEIGHT:
            // The full weight sits on the first component, and the blend indices from the default
            // case are zero, so only index 0 contributes.
            return {1.0f, 0.0f, 0.0f, 0.0f};
        default:  // instance id, blend indices, morph positions
            return {0.0f, 0.0f, 0.0f, 0.0f};
    }
}

// Needs the vertex array that Draw binds, since the pointers and enable flags are stored in it.
// Each attribute gets a buffer of its own; on a false return, those made so far are in the
// caller's list.
bool CDrawScene::FillAttributes(GLuint program, const SDrawInputs& inputs, std::vector<GLuint>& buffers,
                                std::string& failure) {
    GLint count = 0;
    gl_.GetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint index = 0; index < count; ++index) {
        GLchar name[256];
        GLint size = 0;
        GLenum type = 0;
        gl_.GetActiveAttrib(program, static_cast<GLuint>(index), sizeof name, nullptr, &size, &type, name);
        if (std::string(name).compare(0, 3, "gl_") == 0) {
            continue;  // gl_VertexID, gl_InstanceID
        }
        const int semantic = inputs.attribute(name);
        if (semantic < 0) {
            failure = std::string("no vertex data for the attribute ") + name;
            return false;
        }
        // Six corners of four floats make 24 floats, or 96 bytes. An attribute with fewer
        // components, such as a vec3, ignores the rest of each group.
        std::vector<float> data;
        for (const auto& corner : kCorners) {
            const std::vector<float> vertex = VertexData(semantic, corner[0], corner[1]);
            data.insert(data.end(), vertex.begin(), vertex.end());
        }
        GLuint buffer = 0;
        gl_.GenBuffers(1, &buffer);
        buffers.push_back(buffer);
        gl_.BindBuffer(GL_ARRAY_BUFFER, buffer);
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                       GL_STATIC_DRAW);
        // The index used for introspection is not the location, so the location is looked up by
        // name. The pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so
        // the bind above must come first; stride 0 means tightly packed vertices.
        const GLint location = gl_.GetAttribLocation(program, name);
        gl_.VertexAttribPointer(static_cast<GLuint>(location), 4, GL_FLOAT, GL_FALSE, 0, nullptr);
        gl_.EnableVertexAttribArray(static_cast<GLuint>(location));
    }
    return true;
}

// Uniforms outside blocks are set directly, which needs the program to be current. Members of
// blocks are first written into byte arrays laid out by the driver's offsets and strides, and
// uploaded once the loop over the uniforms is done.
bool CDrawScene::FillUniforms(GLuint program, const SDrawInputs& inputs, std::vector<GLuint>& buffers,
                              std::string& failure) {
    GLint blockCount = 0;
    gl_.GetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blockCount);
    std::vector<std::vector<unsigned char>> blocks(static_cast<std::size_t>(blockCount));
    for (GLint block = 0; block < blockCount; ++block) {
        GLint size = 0;
        gl_.GetActiveUniformBlockiv(program, static_cast<GLuint>(block), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        // Starting from zeros gives the padding between members a fixed value.
        blocks[static_cast<std::size_t>(block)].assign(static_cast<std::size_t>(size), 0);
    }
    GLint count = 0;
    gl_.GetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        GLchar name[256];
        GLint size = 0;
        GLenum type = 0;
        gl_.GetActiveUniform(program, static_cast<GLuint>(index), sizeof name, nullptr, &size, &type, name);
        const GLuint uniform = static_cast<GLuint>(index);
        // A uniform outside any named block keeps the index -1, which selects the direct upload
        // below.
        GLint block = -1;
        gl_.GetActiveUniformsiv(program, 1, &uniform, GL_UNIFORM_BLOCK_INDEX, &block);
        // Samplers take a texture unit rather than floats, so they are handled before the type
        // table, which has no row for them.
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE) {
            gl_.Uniform1i(gl_.GetUniformLocation(program, name), type == GL_SAMPLER_2D ? kUnit2D : kUnitCube);
            continue;
        }
        const SUniformType* shape = UniformType(type);
        if (shape == nullptr) {
            failure = std::string("the uniform ") + name + " has a type the scene does not fill";
            return false;
        }
        GLint offset = 0;
        GLint arrayStride = 0;
        GLint matrixStride = 0;
        GLint rowMajor = 0;
        gl_.GetActiveUniformsiv(program, 1, &uniform, GL_UNIFORM_OFFSET, &offset);
        gl_.GetActiveUniformsiv(program, 1, &uniform, GL_UNIFORM_ARRAY_STRIDE, &arrayStride);
        gl_.GetActiveUniformsiv(program, 1, &uniform, GL_UNIFORM_MATRIX_STRIDE, &matrixStride);
        gl_.GetActiveUniformsiv(program, 1, &uniform, GL_UNIFORM_IS_ROW_MAJOR, &rowMajor);
        const std::string base = BaseName(name);
        const std::size_t components = static_cast<std::size_t>(shape->columns * shape->rows);
        // An array is reported as one uniform whose size is its element count; for anything else
        // the size is 1 and the loop runs once with element 0.
        for (GLint element = 0; element < size; ++element) {
            std::vector<float> value;
            if (!inputs.uniform(base, element, value)) {
                failure = "no value for the uniform " + std::string(name) + " (element " +
                          std::to_string(element) + ")";
                return false;
            }
            // The uploads and the copy below read exactly this many floats from the vector, so a
            // shorter one would be read past its end.
            if (value.size() != components) {
                failure = "the value of the uniform " + std::string(name) + " has " +
                          std::to_string(value.size()) + " components instead of " +
                          std::to_string(components);
                return false;
            }
            if (block < 0) {
                const std::string full = name;
                // Replaces the reported index by the current one: for an array of size 3 reported
                // as weights[0], element 2 is looked up as weights[2].
                const std::string elementName =
                    size > 1 ? full.substr(0, full.find('[')) + "[" + std::to_string(element) + "]" : full;
                const GLint location = gl_.GetUniformLocation(program, elementName.c_str());
                switch (type) {
                    case GL_FLOAT:
                        gl_.Uniform1fv(location, 1, value.data());
                        break;
                    case GL_FLOAT_VEC2:
                        gl_.Uniform2fv(location, 1, value.data());
                        break;
                    case GL_FLOAT_VEC3:
                        gl_.Uniform3fv(location, 1, value.data());
                        break;
                    case GL_FLOAT_VEC4:
                        gl_.Uniform4fv(location, 1, value.data());
                        break;
                    case GL_FLOAT_MAT2:
                        gl_.UniformMatrix2fv(location, 1, GL_FALSE, value.data());
                        break;
                    case GL_FLOAT_MAT3:
                        gl_.UniformMatrix3fv(location, 1, GL_FALSE, value.data());
                        break;
                    default:
                        gl_.UniformMatrix4fv(location, 1, GL_FALSE, value.data());
                        break;
                }
                continue;
            }
            auto& bytes = blocks[static_cast<std::size_t>(block)];
            for (int column = 0; column < shape->columns; ++column) {
                for (int row = 0; row < shape->rows; ++row) {
                    // Column-major matrices keep a column per stride, row-major ones a row.
                    const int at =
                        offset + element * arrayStride +
                        (rowMajor != 0 ? row * matrixStride + column * 4 : column * matrixStride + row * 4);
                    if (at < 0 || static_cast<std::size_t>(at) + 4 > bytes.size()) {
                        failure = std::string("the uniform ") + name + " lies outside its block";
                        return false;
                    }
                    // The source is column by column whatever the block's layout: column 2, row 1
                    // of a mat4 is float 9.
                    std::memcpy(&bytes[static_cast<std::size_t>(at)],
                                &value[static_cast<std::size_t>(column * shape->rows + row)], 4);
                }
            }
        }
    }
    for (GLint block = 0; block < blockCount; ++block) {
        GLuint buffer = 0;
        gl_.GenBuffers(1, &buffer);
        buffers.push_back(buffer);
        const auto& bytes = blocks[static_cast<std::size_t>(block)];
        gl_.BindBuffer(GL_UNIFORM_BUFFER, buffer);
        gl_.BufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(),
                       GL_STATIC_DRAW);
        // Block number and binding point are the same, so the program's block and the buffer bound
        // on the next line meet at one index.
        gl_.UniformBlockBinding(program, static_cast<GLuint>(block), static_cast<GLuint>(block));
        gl_.BindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(block), buffer);
    }
    return true;
}

// Runs in stages guarded by ok, so a failure skips the remaining work but still reaches the
// cleanup. The images are replaced only once the inputs and the framebuffer are ready; an error
// found after the draw leaves them filled.
bool CDrawScene::Draw(GLuint program, const SDrawInputs& inputs, int targets, std::vector<SImage>& images,
                      std::string& failure) {
    gl_.UseProgram(program);
    // A core context has no default vertex array, so attribute setup and drawing need one bound.
    GLuint vertexArray = 0;
    gl_.GenVertexArrays(1, &vertexArray);
    gl_.BindVertexArray(vertexArray);
    std::vector<GLuint> buffers;
    bool ok =
        FillUniforms(program, inputs, buffers, failure) && FillAttributes(program, inputs, buffers, failure);
    GLuint framebuffer = 0;
    std::vector<GLuint> textures(static_cast<std::size_t>(targets), 0);
    if (ok) {
        gl_.GenFramebuffers(1, &framebuffer);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl_.GenTextures(targets, textures.data());
        std::vector<GLenum> attachments;
        // Unit 2 is used for the target textures so that binding them leaves the white textures on
        // units 0 and 1 in place.
        gl_.ActiveTexture(GL_TEXTURE0 + 2);
        for (int target = 0; target < targets; ++target) {
            gl_.BindTexture(GL_TEXTURE_2D, textures[static_cast<std::size_t>(target)]);
            gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kSize, kSize, 0, GL_RGBA, GL_FLOAT, nullptr);
            const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(target);
            gl_.FramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D,
                                     textures[static_cast<std::size_t>(target)], 0);
            attachments.push_back(attachment);
        }
        // Maps fragment output i to attachment i. The clears below address the targets by the same
        // index, so this has to come before them.
        gl_.DrawBuffers(targets, attachments.data());
        if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            failure = "the float render target is incomplete";
            ok = false;
        }
    }
    if (ok) {
        gl_.Viewport(0, 0, kSize, kSize);
        // Without blending, and with a 32-bit float format, the targets hold the values the
        // fragment stage wrote. With culling off, a program that flips the winding still draws.
        gl_.Disable(GL_BLEND);
        gl_.Disable(GL_CULL_FACE);
        gl_.Disable(GL_DEPTH_TEST);
        // A vertex stage that moves the quad along its normals keeps it in the picture.
        gl_.Enable(GL_DEPTH_CLAMP);
        for (int target = 0; target < targets; ++target) {
            gl_.ClearBufferfv(GL_COLOR, target, CDrawScene::kClearColor);
        }
        gl_.DrawArrays(GL_TRIANGLES, 0, 6);
        // One image has 8 * 8 * 4 = 256 floats. The pixel at x 3, y 2 starts at (2 * 8 + 3) * 4 =
        // 76.
        images.assign(static_cast<std::size_t>(targets), SImage(kSize * kSize * 4, 0.0f));
        for (int target = 0; target < targets; ++target) {
            gl_.ReadBuffer(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(target));
            gl_.ReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_FLOAT,
                           images[static_cast<std::size_t>(target)].data());
        }
        // The error state is read only here, so it also covers the uniform and attribute calls
        // made before the draw.
        const GLenum error = gl_.GetError();
        if (error != GL_NO_ERROR) {
            failure = "the draw ends with " + GLErrorText(error);
            ok = false;
        }
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // The target textures are created together with the framebuffer, so a nonzero framebuffer name
    // tells that both need deleting.
    if (framebuffer != 0) {
        gl_.DeleteFramebuffers(1, &framebuffer);
        gl_.DeleteTextures(targets, textures.data());
    }
    gl_.DeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    gl_.BindVertexArray(0);
    gl_.DeleteVertexArrays(1, &vertexArray);
    gl_.UseProgram(0);
    return ok;
}

}  // namespace gltest
