// The dynamic symbols of the shared library: exactly the entry, under its
// unmangled name, and the class interface, with none of the standard
// library's template instantiations. Read with nm -D, as a packager would.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SSymbol {
    char kind;  // nm's letter: T text, W weak, V weak object, D data, R read-only data, ...
    std::string name;
};

std::vector<SSymbol> DynamicSymbols(const std::string& library) {
    std::vector<SSymbol> symbols;
    const std::string command = "nm -D --defined-only '" + library + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        return symbols;
    }
    char line[8192];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::istringstream fields(line);
        std::string address;
        SSymbol symbol{};
        if (fields >> address >> symbol.kind >> symbol.name) {
            symbols.push_back(symbol);
        }
    }
    return symbols;
}

std::string Demangled(const std::string& symbol) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(
        abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : symbol;
}

// The outermost name of what a mangled symbol names: its namespace, or the
// class, variable or function at global scope, and "std" for everything of
// namespace std. Vtables, type information, guard variables and the locals
// of a function count as part of the type or function they belong to. An
// unmangled symbol is its own name.
std::string OutermostName(std::string symbol) {
    // AddressSanitizer adds an indicator "__odr_asan." + name for each
    // exported variable: it belongs to that variable.
    const std::string odrIndicator = "__odr_asan.";
    if (symbol.rfind(odrIndicator, 0) == 0) {
        symbol.erase(0, odrIndicator.size());
    }
    if (symbol.rfind("_Z", 0) != 0) {
        return symbol;
    }
    size_t i = 2;
    const auto at = [&](const char* prefix) { return symbol.compare(i, std::strlen(prefix), prefix) == 0; };
    for (;;) {
        if (at("TV") || at("TI") || at("TS") || at("TT") || at("GV")) {
            i += 2;
        } else if (at("Z")) {
            i += 1;
        } else if (at("N")) {
            // A nested name and the qualifiers of a member function.
            for (++i; i < symbol.size() && std::strchr("rVKRO", symbol[i]) != nullptr; ++i) {
            }
        } else {
            break;
        }
    }
    if (at("St") || (at("S") && i + 1 < symbol.size() && std::strchr("abdios", symbol[i + 1]) != nullptr)) {
        return "std";
    }
    size_t length = 0;
    size_t digits = i;
    for (; digits < symbol.size() && std::isdigit(static_cast<unsigned char>(symbol[digits])); ++digits) {
        length = length * 10 + static_cast<size_t>(symbol[digits] - '0');
    }
    if (digits == i) {
        return symbol.substr(i);  // a form this reader does not know: shown whole
    }
    return symbol.substr(digits, length);
}

class ExportedSymbols : public testing::Test {
protected:
    static void SetUpTestSuite() { symbols = new std::vector<SSymbol>(DynamicSymbols(NUVL_LIBRARY_PATH)); }
    static void TearDownTestSuite() {
        delete symbols;
        symbols = nullptr;
    }
    static std::vector<SSymbol>* symbols;
};

std::vector<SSymbol>* ExportedSymbols::symbols = nullptr;

TEST_F(ExportedSymbols, EntryIsExportedUnmangled) {
    ASSERT_FALSE(symbols->empty()) << "nm -D gave no symbols for " << NUVL_LIBRARY_PATH;
    bool found = false;
    for (const SSymbol& symbol : *symbols) {
        if (symbol.name == "CompileNUVL2Lab") {
            found = true;
            EXPECT_EQ(symbol.kind, 'T');
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(ExportedSymbols, NothingOfNamespaceStd) {
    std::string leaked;
    int count = 0;
    for (const SSymbol& symbol : *symbols) {
        if (OutermostName(symbol.name) == "std" && ++count <= 10) {
            leaked += "  " + Demangled(symbol.name).substr(0, 160) + "\n";
        }
    }
    EXPECT_EQ(count, 0) << "for instance:\n" << leaked;
}

// Every symbol belongs to the library's own namespaces, device interfaces or
// entry functions.
TEST_F(ExportedSymbols, OnlyTheLibrarysOwnNames) {
    const std::set<std::string> owners = {
        "CompileNUVL2Lab",  "Compile",         "CompileLib",   "OutputLog", "shaderengine",
        "gcommon",          "graphgl",         "IInterface",   "IGraph",    "IConstantBuffer",
        "IInputLayout",     "IVertexBuffer",   "IIndexBuffer", "nuvllib",   "nuvllib_common",
        "nuvllib_lighting", "nuvllib_texture", "shaderlablib", "LFormat",   "memory",
    };
    for (const SSymbol& symbol : *symbols) {
        // clang's UndefinedBehaviorSanitizer checks calls through function
        // pointers against the type information of function types, which it
        // emits with default visibility: they belong to the sanitizer.
        const bool functionTypeInfo =
            symbol.name.rfind("_ZTIF", 0) == 0 || symbol.name.rfind("_ZTSF", 0) == 0;
        if (functionTypeInfo) {
            continue;
        }
        EXPECT_EQ(owners.count(OutermostName(symbol.name)), 1u) << Demangled(symbol.name);
    }
}

// A sample of the class interface, one or more names of each header.
TEST_F(ExportedSymbols, ClassInterfaceIsExported) {
    const char* const expected[] = {
        "Compile(std::vector<unsigned char",
        "CompileLib(std::__cxx11::basic_string",
        "OutputLog(std::__cxx11::basic_string",
        "shaderengine::CShaderCompiler::Build(",
        "shaderengine::CTokenStorage::ReadNext()",
        "shaderengine::CShaderTokenizer::Build()",
        "shaderengine::CShaderParser::ReadStatement(",
        "shaderengine::CCommonCompileParam::CCommonCompileParam()",
        "shaderengine::SASTNode::SASTNode(shaderengine::SASTNode const&)",
        "shaderengine::CShaderGenerator::Build(",
        "shaderengine::CShaderLabGenerator::GetShaderLabCode[abi:cxx11]() const",
        "shaderengine::CShaderLabMapper::CheckFunction(",
        "graphgl::CGraph::GetNumofMaxBone() const",
        "vtable for graphgl::CGraph",
        "typeinfo for IGraph",
        "typeinfo for IInterface",
        "vtable for gcommon::CResourceManager<IConstantBuffer>",
        "gcommon::CCustomShader::~CCustomShader()",
        "nuvllib::GetNUVLCoreLibList[abi:cxx11]()",
        "nuvllib::GetCompiledNUVLCoreLibs(",
        "nuvllib_lighting::GetSource()",
        "LFormat::Make[abi:cxx11](char const*, ...)",
        "memory::StackFree(void*)",
        "memory::StackMemory::StackMemory(void*)",
        "shaderlablib::GetPlatformLibSource(",
        "shaderlablib::Source",
    };
    std::vector<std::string> names;
    for (const SSymbol& symbol : *symbols) {
        names.push_back(Demangled(symbol.name));
    }
    for (const char* prefix : expected) {
        bool found = false;
        for (const std::string& name : names) {
            found = found || name.rfind(prefix, 0) == 0;
        }
        EXPECT_TRUE(found) << prefix;
    }
}

}  // namespace
