#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/Export.h"
#include "common/Vocabulary.h"
#include "common/WordFilter.h"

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
    // Does nothing: the built-in function rows are one immutable table per
    // target shared by every mapper, bound complete by the constructor for the
    // device's target (a null device: GLSL 4.30). The device given here is not
    // read, and a call changes no row.
    void InitBuiltInFunctions(graphgl::CGraph* device);

    // Whether GLSL 4.30 or GLSL ES 1.00 reserves a name that the language
    // allows ("sample", "input", "filter", "uint", ..., and every name that
    // begins with "gl_").
    static bool IsReservedName(const std::string& name);
    // The name under which an identifier of the program is printed: a
    // reserved name gets the prefix "kor_", any other stays as it is.
    static std::string GLSLName(const std::string& name);

    // Whether this target's text prints a function of this name that the
    // program's own name would capture or break: a platform function of the
    // target, or a name that a built-in row prints in place of its own
    // (texture, korInverse, ...). Reserved words are taken too.
    bool IsTakenName(const std::string& name) const;
    // GLSLName for the taken names of this target: "kor_" + name for a taken
    // name, else the name itself. Stage variables are printed under it.
    std::string BaseName(const std::string& name) const;

    // What the text of the stage being printed makes of a name.
    enum class EStageName : uint8_t {
        None,
        // A macro onto a stage variable: an attribute, an output written to a
        // gl_ variable, a WebGL 1.0 packed uniform, a fragment input that
        // reads gl_FragCoord. A use means the stage variable unless a
        // declaration of the program hides it.
        StageVariable,
        // A GLSL 4.30 uniform that the stage declares: a block member under
        // its stage name, under which a use that no declaration hides is
        // printed.
        UniformMember,
        // A macro that names nothing of the program: texture, textureCube,
        // the built-in aliases of the switches.
        Macro,
    };
    struct SStageName {
        std::string name;
        EStageName kind;
    };
    // From now on the names of the stage being printed; `suffix` is "_" and
    // the stage's name. A name given twice keeps its first kind.
    void SetStageNames(std::vector<SStageName> names, const std::string& suffix);
    void ClearStageNames();
    EStageName StageNameOf(const std::string& name) const;
    const std::string& StageSuffix() const { return stageSuffix; }
    // A declaration of a name that the stage text defines as a macro of this
    // kind is printed, with every use that it hides, under a name that no
    // macro rewrites: "kor_" + BaseName(name) beside a stage variable,
    // "kor_" + name beside another macro ("kor" alone before a leading "_").
    std::string HiddenName(const std::string& name, EStageName kind) const;
    // The name of a function, struct or member: HiddenName for a macro name
    // of the stage, else BaseName.
    std::string PrintedName(const std::string& name) const;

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

    // Built once per process for each target and shared, read-only: the
    // rows and the taken names.
    struct STargetTables {
        std::map<std::string, std::string> rows;
        std::vector<std::string> takenNames;  // sorted byte-wise
        gcommon::SWordFilter takenFilter;
    };

protected:
    std::map<std::string, std::string> builtInVariables;
    const STargetTables& targetTables;
    const std::map<std::string, std::string>& builtInFunctions;
    std::set<std::string> userFunctions;

private:
    std::vector<SStageName> stageNames;  // sorted byte-wise by name
    gcommon::SWordFilter stageFilter;
    std::string stageSuffix;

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
