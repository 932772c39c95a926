#pragma once

#include <map>
#include <set>
#include <string>

namespace graphgl {
class CGraph;
}

namespace shaderengine {

// Names under which the GLSL program printer writes calls. A built-in function
// or constructor of the language keeps its name, except the three raw texture
// reads, whose GLSL name depends on the target the device reports; a function
// or struct that a printed program defines keeps its own name. The built-in
// rows are fixed when the mapper is constructed.
class CGLSLMapper {
public:
    explicit CGLSLMapper(graphgl::CGraph* device);
    virtual ~CGLSLMapper();

    // Empties the built-in variable table; the device is not used.
    void InitBuiltInVariables(graphgl::CGraph* device);
    // Inserts the built-in function rows for the device's target.
    void InitBuiltInFunctions(graphgl::CGraph* device);

    // Registers a user function or struct name.
    void AssignUserFunction(const std::string& name);
    // The printed name of a call: the built-in row first, then a registered
    // user name as it is. False, leaving `mapped` untouched, for a name in
    // neither table.
    bool CheckFunction(const std::string& name, std::string& mapped) const;
    // The printed name of a variable: its built-in entry, else the name itself.
    std::string CheckVariable(std::string name) const;

protected:
    std::map<std::string, std::string> builtInVariables;
    std::map<std::string, std::string> builtInFunctions;
    std::set<std::string> userFunctions;
};

}  // namespace shaderengine
