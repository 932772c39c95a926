// A host that drives the parser through the class interface: it fills a token
// storage by hand and moves its cursor between calls. Every public reader
// reads the storage as it stands when the reader is called.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <memory>
#include <string>

#include "compiler/CCommonCompileParam.h"
#include "compiler/CShaderParser.h"
#include "compiler/CShaderTokenizer.h"
#include "compiler/CTokenStorage.h"
#include "compiler/ParserTestSupport.h"
#include "compiler/SCompileStatus.h"

namespace {

using parsertest::Shape;
using shaderengine::CShaderParser;
using shaderengine::CTokenStorage;
using shaderengine::ETokenType;
using shaderengine::SASTNode;

// A storage over a text of words separated by single blanks, a parser over it,
// and a way to append the tokens of those words one range at a time.
class ParserHostTest : public testing::Test {
protected:
    explicit ParserHostTest(const std::string& text = "a = 1 ; b = 2 ;")
        : storage(std::make_shared<CTokenStorage>(text)),
          status(std::make_shared<shaderengine::SCompileStatus>()) {}

    // Appends the tokens of the words [first, last) of the text (numbers,
    // identifiers and punctuation, told apart by their first character).
    void AddWords(int first, int last) {
        const char* word = storage->GetStartChara();
        for (int index = 0; word < storage->GetEndChara(); ++index) {
            const char* end = word;
            while (end < storage->GetEndChara() && *end != ' ') {
                ++end;
            }
            if (index >= first && index < last) {
                const ETokenType type = std::isdigit(static_cast<unsigned char>(*word)) ? ETokenType::Number
                                        : std::isalpha(static_cast<unsigned char>(*word))
                                            ? ETokenType::Ident
                                            : ETokenType::Reserved;
                storage->AddToken(type, word, static_cast<size_t>(end - word));
            }
            word = end + 1;
        }
    }

    std::unique_ptr<CShaderParser> MakeParser() {
        return std::make_unique<CShaderParser>(storage, status,
                                               std::make_shared<shaderengine::CCommonCompileParam>(), "Host");
    }

    std::string ReadStatement(CShaderParser& parser) {
        std::shared_ptr<SASTNode> node;
        if (!parser.ReadStatement(node)) {
            return "failed";
        }
        return Shape(node);
    }

    std::shared_ptr<CTokenStorage> storage;
    std::shared_ptr<shaderengine::SCompileStatus> status;
};

// The list grows (and moves in memory) after the parser was made: the
// parser reads the tokens where they are now.
TEST_F(ParserHostTest, TokensAddedAfterConstructionAreRead) {
    AddWords(0, 1);
    auto parser = MakeParser();
    AddWords(1, 8);
    EXPECT_EQ(ReadStatement(*parser), "(STMT (= a #1))");
    EXPECT_EQ(ReadStatement(*parser), "(STMT (= b #2))");
    EXPECT_TRUE(storage->IsEOF());
    EXPECT_TRUE(status->errorMessages.empty());
}

// The host moves the cursor between two readers: the next reader starts
// where the cursor now is, also when it is moved back.
TEST_F(ParserHostTest, ReaderStartsAtTheCursorTheHostSet) {
    AddWords(0, 8);
    auto parser = MakeParser();
    storage->SetTokenIndex(4);
    EXPECT_EQ(ReadStatement(*parser), "(STMT (= b #2))");
    storage->SetTokenIndex(0);
    EXPECT_EQ(ReadStatement(*parser), "(STMT (= a #1))");
    EXPECT_EQ(storage->GetTokenIndex(), 4);
    storage->SetTokenIndex(8);
    std::string ident;
    EXPECT_FALSE(parser->ExpectIdent(ident));
    EXPECT_EQ(status->errorMessages.back(), "Unexpected token: \n");
}

// Null arguments are replaced by the parser's own: a fresh status, the
// standard tables, an empty storage (in which no file is found).
TEST(ParserNullArguments, EveryCombinationParsesOrFailsCleanly) {
    const std::string text = "#version 1\nnuvllib \"Lib\"\n{\n\tvec4 f(vec4 a) { return a; }\n}\n";
    for (int nulls = 0; nulls < 8; ++nulls) {
        SCOPED_TRACE("null mask " + std::to_string(nulls));
        const bool nullStorage = (nulls & 1) != 0;
        const bool nullStatus = (nulls & 2) != 0;
        const bool nullTables = (nulls & 4) != 0;
        shaderengine::CShaderTokenizer tokenizer(text, std::make_shared<shaderengine::SCompileStatus>(),
                                                 std::make_shared<shaderengine::CCommonCompileParam>(),
                                                 "Lib");
        ASSERT_TRUE(tokenizer.Build());
        auto status = nullStatus ? nullptr : std::make_shared<shaderengine::SCompileStatus>();
        CShaderParser parser(nullStorage ? nullptr : tokenizer.GetTokenStorage(), status,
                             nullTables ? nullptr : std::make_shared<shaderengine::CCommonCompileParam>(),
                             "Lib");
        shaderengine::ENUVLFileType fileType = shaderengine::ENUVLFileType::Shader;
        auto shader = std::make_shared<shaderengine::SAstNUVLDescriptor>();
        auto library = std::make_shared<shaderengine::SAstNUVLLibDescriptor>();
        EXPECT_EQ(parser.Build(fileType, shader, library), !nullStorage);
        if (!nullStorage) {
            EXPECT_EQ(fileType, shaderengine::ENUVLFileType::Library);
            ASSERT_EQ(library->program->functions.size(), 1u);
            EXPECT_EQ(library->program->functions[0]->returnType, "vec4");
        } else if (status) {
            EXPECT_EQ(status->errorMessages.back(), "Failed to read version preprocessor.\n");
        }
    }
}

}  // namespace
