#pragma once

#include <map>
#include <string>

#include "common/Export.h"

namespace shaderengine {

// Names under which the ShaderLab program printer writes calls. A built-in
// function or constructor of the language maps to its Cg/Unity name ("mix" to
// "lerp", korTexture to "UNITY_SAMPLE_TEX2D"); a function or struct that a
// printed program defines keeps its own name, and its return type is kept so
// the printer can tell whether a call yields a matrix.
//
// Registrations are never removed: a name registered while one program is
// printed stays callable in every later program of the same generator.
class NUVL_API CShaderLabMapper {
public:
    CShaderLabMapper();
    virtual ~CShaderLabMapper();

    // Empties the built-in variable table (the printer translates built-in
    // uniforms itself, so the table stays empty).
    void InitBuiltInVariables();
    // Inserts the built-in function rows; an existing key keeps its row.
    void InitBuiltInFunctions();

    // Registers a user function or struct (a struct's return type is its own
    // name). The first registration of a name stays.
    void AssignUserFunction(const std::string& name, const std::string& returnType);
    // The printed name of a call: the built-in row first, then a registered
    // user name as it is. False, leaving `mapped` untouched, for a name in
    // neither table.
    bool CheckFunction(const std::string& name, std::string& mapped);
    // The registered return type of a user function or struct; empty when the
    // name is not registered. Built-in rows are not consulted.
    std::string GetUserFuncReturnType(const std::string& name) const;
    // The printed name of a variable: its built-in entry, else the name itself.
    std::string CheckVariable(std::string name);

protected:
    std::map<std::string, std::string> builtInVariables;
    std::map<std::string, std::string> builtInFunctions;
    std::map<std::string, std::string> userFunctions;
};

}  // namespace shaderengine
