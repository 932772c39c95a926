#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "common/Export.h"

namespace shaderengine {

// Names under which the ShaderLab program printer writes calls. A built-in
// function or constructor of the language maps to its Cg/Unity name ("mix" to
// "lerp", korTexture to "UNITY_SAMPLE_TEX2D"); a function that a printed
// program defines keeps its own name, and a struct's constructor becomes a
// call of the function the printer writes after the struct (Cg constructs only
// numeric types). The return type is kept so that the printer knows the type
// of a call's value.
//
// Registrations hold until they are cleared: the generator clears them at the
// start of every CGPROGRAM block, which Unity compiles on its own, so a block
// calls only what it defines itself.
class NUVL_API CShaderLabMapper {
public:
    CShaderLabMapper();
    virtual ~CShaderLabMapper();

    // Empties the built-in variable table (the printer translates built-in
    // uniforms itself, so the table stays empty).
    void InitBuiltInVariables();
    // Does nothing: the built-in function rows are one immutable table shared
    // by every mapper, bound complete by the constructor. A call (before or
    // after printing) changes no row.
    void InitBuiltInFunctions();

    // Registers a user function or struct (a struct's return type is its own
    // name). The first registration of a name stays.
    void AssignUserFunction(const std::string& name, const std::string& returnType);
    // Registers a struct of a program: its constructor calls are printed as
    // calls of StructConstructorName(name), its return type is its name.
    void AssignUserStruct(const std::string& name);
    // The function that constructs a struct of the given name in Cg.
    static std::string StructConstructorName(const std::string& name);
    // Whether a name has the form of such a function ("korMake_" and more).
    static bool IsStructConstructorName(std::string_view name);
    // The macros that read a 2D or cube texture in the form of the stage being
    // compiled, for a library that both stages include.
    static constexpr const char* kStageTexture2DRead = "KOR_STAGE_SAMPLE_TEX2D";
    static constexpr const char* kStageTextureCubeRead = "KOR_STAGE_SAMPLE_TEXCUBE";
    static constexpr const char* kStructConstructorPrefix = "korMake_";

    // Whether Cg/HLSL reserves a name that the language allows ("linear",
    // "sample", "half", "float3", ...), or the Cg text uses it for a function
    // or macro of its own: the target of a renamed row ("lerp", "frac",
    // "atan2", korMod), a platform library function, or a name that the
    // printer writes ("mul", "transpose", "all", korUpdateMatrix).
    static bool IsReservedName(const std::string& name);
    // The name under which an identifier of the program is printed: a
    // reserved name gets the prefix "kor_", any other stays as it is.
    static std::string CgName(const std::string& name);
    // The name with the prefix "kor_", whatever it is: a local of the entry
    // function that hides a stage variable, which the text reaches as a
    // member of KorInput or KorOutput, is printed so.
    static std::string TakenName(const std::string& name);
    // Forgets every registered user function and struct; the built-in rows stay.
    void ClearUserFunctions();
    // The printed name of a call: the built-in row first, then a registered
    // struct's constructor function, then a registered function under its
    // CgName. False, leaving `mapped` untouched, for a name in no table.
    bool CheckFunction(const std::string& name, std::string& mapped);
    // Whether a call of `name` is printed under a built-in row.
    bool IsBuiltInFunction(const std::string& name) const;
    // The registered return type of a user function or struct; empty when the
    // name is not registered. Built-in rows are not consulted.
    std::string GetUserFuncReturnType(const std::string& name) const;
    // The printed name of a variable: its built-in entry, else the name itself.
    std::string CheckVariable(std::string name);

protected:
    std::map<std::string, std::string> builtInVariables;
    // Built once per process and shared, read-only, by every mapper.
    const std::map<std::string, std::string>& builtInFunctions;
    std::map<std::string, std::string> userFunctions;
    std::set<std::string> userStructs;
};

}  // namespace shaderengine
