// The dynamic symbols of the shared library: exactly the entry, under its
// unmangled name, and the class interface, with none of the standard
// library's template instantiations. Read with nm -D, as a packager would.
// And the public headers, which declare nothing that a host cannot link.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/FileText.h"

namespace {

struct SSymbol {
    char kind;  // nm's letter: T text, W weak, V weak object, D data, R read-only data, ...
    std::string name;
};

std::vector<SSymbol> DynamicSymbols(const std::string& library) {
    std::vector<SSymbol> symbols;
    std::istringstream lines(
        testsupport::RunCommand("nm -D --defined-only " + testsupport::ShellQuoted(library)).out);
    for (std::string line; std::getline(lines, line);) {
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
        "shaderengine::CCommonCompileParam::GetDrawPathTextFromType[abi:cxx11](gcommon::EDrawPath) const",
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

// --- the public headers ---

// The project headers that a header includes ("compiler/ShaderAST.h"), in order.
std::vector<std::string> ProjectIncludes(const std::string& text) {
    static const std::regex include(R"re([ \t]*#[ \t]*include[ \t]*"([^"]+)".*)re");
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, match, include)) {
            found.push_back(match[1]);
        }
    }
    return found;
}

// The umbrella header and every project header that it reaches: the headers that are installed.
std::vector<std::string> PublicHeaders() {
    std::vector<std::string> headers{"NUVLCompiler.h"};
    for (size_t i = 0; i < headers.size(); ++i) {
        for (const std::string& included :
             ProjectIncludes(testsupport::ReadFile(std::string(NUVL_SOURCE_DIR) + "/" + headers[i]))) {
            if (std::find(headers.begin(), headers.end(), included) == headers.end()) {
                headers.push_back(included);
            }
        }
    }
    return headers;
}

// The text without comments and preprocessor lines; line breaks stay.
std::string CodeOnly(const std::string& text) {
    std::string code = std::regex_replace(text, std::regex(R"(/\*[\s\S]*?\*/)"), " ");
    code = std::regex_replace(code, std::regex(R"(//[^\n]*)"), "");
    return std::regex_replace(code, std::regex(R"((^|\n)[ \t]*#[^\n]*)"), "$1");
}

// The declarations of a header that a host would have to link but cannot: a function at namespace
// scope that is neither exported (NUVL_API) nor defined in the header, and a member function of a class
// that is not exported, declared without a body. The headers keep the layout of the formatter: namespace
// members start in column 0, class members four blanks in.
std::vector<std::string> UnlinkableDeclarations(const std::string& text) {
    static const std::regex freeFunction(R"(^[A-Za-z_][^=]*\)( noexcept)?;$)");
    static const std::regex fine(R"(^(NUVL_API|inline|constexpr|template|static|using|typedef|friend)\b.*)");
    static const std::regex classHead(R"(^(class|struct) (NUVL_API )?\w+[^;]*\{$)");
    static const std::regex memberFunction(R"(^[A-Za-z_~][^=]*\)( const)?( override)?( noexcept)?;$)");
    std::vector<std::string> faults;
    std::istringstream lines(CodeOnly(text));
    std::string line;
    std::string statement;
    size_t indent = 0;
    bool inHiddenClass = false;
    while (std::getline(lines, line)) {
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) {
            continue;
        }
        if (statement.empty()) {
            indent = first;
        }
        statement += (statement.empty() ? "" : " ") + line.substr(first);
        const char last = statement.back();
        if (last != ';' && last != '{' && last != '}' && last != ':') {
            continue;
        }
        std::smatch head;
        if (indent == 0 && std::regex_match(statement, head, classHead)) {
            inHiddenClass = !head[2].matched;
        } else if (indent == 0 && statement.rfind("};", 0) == 0) {
            inHiddenClass = false;
        } else if (indent == 0 && std::regex_match(statement, freeFunction) &&
                   !std::regex_match(statement, fine)) {
            faults.push_back(statement);
        } else if (indent == 4 && inHiddenClass && std::regex_match(statement, memberFunction) &&
                   !std::regex_match(statement, fine)) {
            faults.push_back(statement);
        }
        statement.clear();
    }
    return faults;
}

TEST(PublicHeaders, DeclareOnlyWhatIsExportedOrDefinedInline) {
    const std::vector<std::string> headers = PublicHeaders();
    EXPECT_NE(std::find(headers.begin(), headers.end(), "corelib/nuvl_corelib.h"), headers.end());
    EXPECT_EQ(std::find(headers.begin(), headers.end(), "common/SortedWords.h"), headers.end());
    std::string faults;
    for (const std::string& header : headers) {
        const std::string text = testsupport::ReadFile(std::string(NUVL_SOURCE_DIR) + "/" + header);
        for (const std::string& fault : UnlinkableDeclarations(text)) {
            faults += "  " + header + ": " + fault + "\n";
        }
    }
    EXPECT_EQ(faults, "") << "declared in a public header, but neither exported nor inline";
}

// The check itself, on declarations of each kind: what it must report, and what it must let pass.
TEST(PublicHeaders, TheCheckTellsUnlinkableDeclarations) {
    const std::string text = R"(namespace n {
// void Commented();
NUVL_API void Exported(int a,
                       int b);
inline int Inline() { return 1; }
template <typename T>
T Templated(T t);
void Hidden(int a,
            int b);
const std::vector<int>& HiddenToo(std::string& s);
class NUVL_API CExported {
public:
    void Member();
};
struct SPlain {
    int value = 0;
    void Defined() {}
    SPlain() = default;
    void HiddenMember() const;
    virtual ~SPlain();
};
}  // namespace n
)";
    const std::vector<std::string> expected = {
        "void Hidden(int a, int b);",
        "const std::vector<int>& HiddenToo(std::string& s);",
        "void HiddenMember() const;",
        "virtual ~SPlain();",
    };
    EXPECT_EQ(UnlinkableDeclarations(text), expected);
}

}  // namespace
