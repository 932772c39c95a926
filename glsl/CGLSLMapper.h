#pragma once

#include <map>
#include <set>
#include <string>

#include "common/Export.h"
#include "common/Vocabulary.h"

namespace graphgl {
class CGraph;
}

namespace shaderengine {

// Names under which the GLSL program printer writes calls. A built-in function
// or constructor of the language keeps its name, except the three raw texture
// reads, whose GLSL name depends on the target the device reports; a function
// or struct that a printed program defines keeps its own name, or gets the
// prefix "kor_" when GLSL reserves it. The built-in rows are fixed when the
// mapper is constructed: a null device stands for the GLSL 4.30 target.
class NUVL_API CGLSLMapper {
public:
    explicit CGLSLMapper(graphgl::CGraph* device);
    virtual ~CGLSLMapper();

    // Empties the built-in variable table; the device is not used.
    void InitBuiltInVariables(graphgl::CGraph* device);
    // Inserts the built-in function rows for the device's target (a null
    // device: GLSL 4.30); an existing key keeps its row. The rows are one
    // immutable table per target shared by every mapper, complete from
    // construction on, so nothing is left to insert.
    void InitBuiltInFunctions(graphgl::CGraph* device);

    // Whether GLSL 4.30 or GLSL ES 1.00 reserves a name that the language
    // allows ("sample", "input", "filter", "uint", ..., and every name that
    // begins with "gl_").
    static bool IsReservedName(const std::string& name);
    // The name under which an identifier of the program is printed: a
    // reserved name gets the prefix "kor_", any other stays as it is.
    static std::string GLSLName(const std::string& name);

    // Registers a user function or struct name.
    void AssignUserFunction(const std::string& name);
    // Forgets every registered user function and struct. Each stage text is
    // compiled on its own, so the stage assembly calls this before the first
    // program of every stage: a stage may only call what its own programs
    // define.
    void ClearUserFunctions();
    // Tells which platform library the stage being printed carries (see
    // nuvllib::GetPlatformLibSource): from now on a call of a platform
    // function that this library does not define, and no registered program
    // defines either, is unknown.
    void SetPlatformLibrary(gcommon::EShaderStage stage, bool useShadow, bool useInstancing,
                            bool useSkinning);
    // Back to no known library: every platform row is mapped.
    void ClearPlatformLibrary();
    // The printed name of a call: the built-in row first, then a registered
    // user name under its GLSLName. False, leaving `mapped` untouched, for a
    // name in neither table and for a platform function that the set platform
    // library lacks.
    bool CheckFunction(const std::string& name, std::string& mapped) const;
    // The printed name of a variable: its built-in entry, else the name itself.
    std::string CheckVariable(std::string name) const;

protected:
    std::map<std::string, std::string> builtInVariables;
    // Built once per process for each target and shared, read-only.
    const std::map<std::string, std::string>& builtInFunctions;
    std::set<std::string> userFunctions;

private:
    struct SPlatformLibrary {
        bool known = false;
        gcommon::EShaderStage stage = gcommon::EShaderStage::Vertex;
        bool useShadow = false;
        bool useInstancing = false;
        bool useSkinning = false;
    };
    SPlatformLibrary platformLibrary;
};

}  // namespace shaderengine
