/*
 * Checks the shader core library texts at two levels: as raw strings and as the syntax trees the
 * shader compiler builds from them. The raw checks compare the returned sources and the
 * name-to-text map. The tree checks share one fixture, which compiles the listed texts once per
 * suite and keeps the descriptors in a static map. Helpers turn a tree back into one normalised
 * line of text, so that whole function bodies can be compared with a table of expected statements.
 * Where printed text can't show the grouping or the kind of a node, the tests look at the nodes
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "compiler/ShaderAST.h"
#include "corelib/lib_nuvl_common.h"
#include "corelib/lib_nuvl_lighting.h"
#include "corelib/lib_nuvl_texture.h"
#include "corelib/nuvl_corelib.h"

namespace {

using namespace shaderengine;
using gcommon::EShaderDataType;
using NodePtr = std::shared_ptr<SASTNode>;

// ---------------------------------------------------------------------------
// The texts

TEST(CoreLibText, CommonIsGivenInFull) {
    // The whole string is compared, blank lines included, so a change of white space alone fails
    // here even though the parsed program would stay the same.
    const std::string text = nuvllib_common::GetSource();
    EXPECT_EQ(text, "\n#version 1\n\nnuvllib \"NUVLCore/Common\"\n{\n}\n\n");
}

// The tabs and line ends count here. The parsed form of the same function is compared separately
// in TextureHoldsTheUVTransform, which wouldn't notice a change of layout.
TEST(CoreLibText, TextureIsGivenInFull) {
    const std::string text = nuvllib_texture::GetSource();
    EXPECT_EQ(text,
              "\n#version 1\n\nnuvllib \"NUVLCore/Texture\"\n{\n"
              "\tvec2 korCalcUVTransform(vec2 SrcUV, vec4 TexST)\n\t{\n"
              "\t\treturn SrcUV.xy * TexST.xy + TexST.zw;\n\t}\n}\n");
}

// Just the frame is compared as raw text, because the functions inside are compared statement by
// statement after parsing. A change of layout or of a comment inside the braces therefore passes.
TEST(CoreLibText, LightingOpensAndClosesLikeTheOthers) {
    const std::string text = nuvllib_lighting::GetSource();
    const std::string opening = "\n#version 1\n\nnuvllib \"NUVLCore/Lighting\"\n{";
    EXPECT_EQ(text.compare(0, opening.size(), opening), 0);
    // Has to stop the test: with a text of two characters, size() - 3 would wrap round to a huge
    // position and substr would throw.
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 3), "\n}\n");
}

// A std::map iterates in key order, so the names come out sorted whatever the order of insertion.
// Comparing the whole vector also fixes the number of entries: a fourth library fails here until
// its name is added.
TEST(CoreLibList, HoldsTheThreeTextsInNameOrder) {
    const std::map<std::string, std::string> libs = nuvllib::GetNUVLCoreLibList();
    std::vector<std::string> names;
    for (const auto& entry : libs) {
        names.push_back(entry.first);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"NUVLCore/Common", "NUVLCore/Lighting", "NUVLCore/Texture"}));
    EXPECT_EQ(libs.at("NUVLCore/Common"), nuvllib_common::GetSource());
    EXPECT_EQ(libs.at("NUVLCore/Lighting"), nuvllib_lighting::GetSource());
    EXPECT_EQ(libs.at("NUVLCore/Texture"), nuvllib_texture::GetSource());
}

// The second map is taken before the first one is edited and serves as the reference. One entry is
// overwritten and another erased, so a third call that saw either edit would differ from it.
TEST(CoreLibList, EveryCallGivesAnIndependentMap) {
    std::map<std::string, std::string> first = nuvllib::GetNUVLCoreLibList();
    const std::map<std::string, std::string> second = nuvllib::GetNUVLCoreLibList();
    EXPECT_EQ(first, second);
    first["NUVLCore/Common"] = "changed";
    first.erase("NUVLCore/Texture");
    EXPECT_EQ(nuvllib::GetNUVLCoreLibList(), second);
}

// ---------------------------------------------------------------------------
// The parsed programs

// Prints a parsed tree in a normalised source form: one blank around every
// two-operand operator, ", " between arguments, parentheses only where the
// source wrote them, a block as "{ ... }" on one line.
std::string Print(const NodePtr& node);

// The separator goes before every element but the first, so one element gives no separator and an
// empty list gives an empty string. The three members of the result struct joined with a blank
// read "vec3 specular; vec3 diffuse; vec3 FssEss;".
std::string Join(const std::vector<NodePtr>& nodes, const char* separator) {
    std::string out;
    for (size_t i = 0; i < nodes.size(); ++i) {
        out += (i ? separator : "") + Print(nodes[i]);
    }
    return out;
}

// Gives the text of a node without its own parentheses, which Print adds. Operators are tried
// first through OperatorText, where an empty text means that the node isn't one; the switch
// handles the rest. Nothing here puts blanks around an operator, so they have to be part of the
// text that OperatorText returns.
std::string PrintUnparenthesised(const SASTNode& node) {
    if (const char* op = OperatorText(node.type); *op != '\0') {
        // A unary minus arrives as a subtraction whose left operand is a number with empty text.
        // Without this case -1.04 would print as " - 1.04"; with it the result is "-1.04". An
        // ordinary 1.0 - NdV has the text "1.0" on its left and takes the other way.
        const bool unaryMinus = node.type == ENodeType::NODE_SUB && node.left &&
                                node.left->type == ENodeType::NODE_NUMBER && node.left->text.empty();
        return unaryMinus ? "-" + Print(node.right) : Print(node.left) + op + Print(node.right);
    }
    switch (node.type) {
        case ENodeType::NODE_NUMBER:
        case ENodeType::NODE_VARIABLE:
        case ENodeType::NODE_DATA_TYPE:
        case ENodeType::NODE_BOOLEAN:
            return node.text;
        case ENodeType::NODE_VAR_DECL:
            return Print(node.left) + " " + Print(node.right);
        case ENodeType::NODE_MEMBER:
            return Print(node.left) + "." + node.text;
        case ENodeType::NODE_FUNC_CALL:
            return node.text + "(" + Join(node.children, ", ") + ")";
        case ENodeType::NODE_STATEMENT:
            return Print(node.left) + ";";
        // The wrapper adds no text of its own. Parentheses the source wrote around it come from
        // the flag that Print reads, on the wrapper or on the node inside.
        case ENodeType::NODE_EXPRESSION:
            return Print(node.left);
        case ENodeType::NODE_RETURN:
            return "return " + Print(node.left) + ";";
        case ENodeType::NODE_BLOCK:
            // The blanks inside the braces are fixed, so an empty block prints as "{  }" with two
            // of them.
            return "{ " + Join(node.children, " ") + " }";
        case ENodeType::NODE_PREPROCESSOR: {
            // A directive prints without a semicolon and with a blank before each argument:
            // "#ifdef NUVL_COLOR_SPACE_IS_LINEAR" has one argument, while "#endif" has none and
            // ends right after the word.
            std::string line = "#" + node.preprocessor->directive;
            for (const NodePtr& arg : node.preprocessor->args) {
                line += " " + Print(arg);
            }
            return line;
        }
        case ENodeType::NODE_IF: {
            // The first branch sits in the children of the if node itself. Each else-if link
            // carries its own condition and children, and of the else node just the children are
            // printed. The links must follow in list order, since the chain tests its conditions
            // in that order.
            std::string out = "if (" + Print(node.condition) + ") " + Join(node.children, " ");
            for (const NodePtr& link : node.elseIfs) {
                out += " else if (" + Print(link->condition) + ") " + Join(link->children, " ");
            }
            if (node.elseNode) {
                out += " else " + Join(node.elseNode->children, " ");
            }
            return out;
        }
        default:
            // A kind not handled above leaves a visible mark with its number, so a comparison
            // fails and names the kind instead of losing part of the tree unnoticed.
            return "<node kind " + std::to_string(static_cast<int>(node.type)) + ">";
    }
}

// An empty slot prints as "<null>", which keeps the recursion from dereferencing it and shows up
// in the failed comparison. Parentheses come from the flag alone and are not worked out from
// precedence, so (1.0 - NdV) keeps them and a tree grouped in an unexpected way gets none added.
std::string Print(const NodePtr& node) {
    if (!node) {
        return "<null>";
    }
    const std::string text = PrintUnparenthesised(*node);
    return node->hasParentheses ? "(" + text + ")" : text;
}

// The parameters are declaration nodes, so each prints as type, blank, name. The texture function
// gives "vec2 korCalcUVTransform(vec2 SrcUV, vec4 TexST)", the same form as the headers in the
// table of expected functions.
std::string Header(const SFunction& function) {
    return function.returnType + " " + function.name + "(" + Join(function.params, ", ") + ")";
}

// Every number node and every variable name anywhere under a node.
void CollectLeaves(const NodePtr& node, std::vector<std::string>& numbers, std::vector<std::string>& names) {
    // Ends the recursion: the loops below pass on whatever the slots hold, and a node uses just
    // those that suit its kind.
    if (!node) {
        return;
    }
    // The sign of a negative literal is a node of its own, so -0.04 adds two numbers: an empty
    // text for the missing left operand and "0.04". A count of "0.04" therefore includes the
    // negative one.
    if (node->type == ENodeType::NODE_NUMBER) {
        numbers.push_back(node->text);
    }
    if (node->type == ENodeType::NODE_VARIABLE) {
        names.push_back(node->text);
    }
    // Together with the two lists and the directive's arguments, these slots cover the places
    // where a node holds others. A kind of node with a further slot would need it added here, or
    // the leaves below it would be missed.
    for (const NodePtr* slot :
         {&node->left, &node->right, &node->condition, &node->init, &node->increment, &node->elseNode}) {
        CollectLeaves(*slot, numbers, names);
    }
    for (const auto* list : {&node->children, &node->elseIfs}) {
        for (const NodePtr& child : *list) {
            CollectLeaves(child, numbers, names);
        }
    }
    if (node->preprocessor) {
        for (const NodePtr& arg : node->preprocessor->args) {
            CollectLeaves(arg, numbers, names);
        }
    }
}

// Each core library compiled once, as the library entry compiles it.
class CoreLibProgram : public testing::Test {
protected:
    // GoogleTest calls this once before the first test of a suite. LightingFunctionBody inherits
    // it and is a suite of its own, so the texts are compiled once for each of the two suites and
    // not once per test.
    static void SetUpTestSuite() {
        libraries = new std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>;
        for (const auto& [name, text] : nuvllib::GetNUVLCoreLibList()) {
            // Each text gets a new compiler, so nothing carries over from one library to the next.
            // The descriptor is held by a shared pointer in the map and outlives the compiler that
            // made it.
            CShaderCompiler compiler;
            const bool built = compiler.Build(text, name);
            std::string messages;
            for (const std::string& message : compiler.GetCompileStatus()->errorMessages) {
                messages += message;
            }
            // A fatal assertion returns from this function at once. The libraries that follow in
            // name order then stay out of the map; the collected messages say what stopped the
            // compilation.
            ASSERT_TRUE(built) << name << ":\n" << messages;
            ASSERT_EQ(compiler.GetFileType(), ENUVLFileType::Library) << name;
            (*libraries)[name] = compiler.GetNUVLLibDescriptor();
        }
    }
    static void TearDownTestSuite() {
        // Pairs with the allocation made for the same suite. The next suite's set-up makes a new
        // map, so no descriptor is shared between suites.
        delete libraries;
        libraries = nullptr;
    }

    // The returned reference points into a descriptor held by the map, so it is valid until the
    // suite is torn down. A name that set-up didn't store makes at() throw, which fails the
    // calling test.
    static const SASTShaderProgram& Program(const std::string& name) {
        const auto& descriptor = libraries->at(name);
        EXPECT_NE(descriptor->program, nullptr) << name;
        return *descriptor->program;
    }

    // Valid between set-up and tear-down of a suite and null outside that time. The tests read it
    // and leave its content unchanged, so their order doesn't matter.
    static std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>* libraries;
};

std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>* CoreLibProgram::libraries = nullptr;

TEST_F(CoreLibProgram, EachDeclaresItsListedNameAndVersionOne) {
    // Checked first because the loop below looks at the entries that are there and would pass on
    // an empty map.
    ASSERT_EQ(libraries->size(), 3u);
    for (const auto& [name, descriptor] : *libraries) {
        EXPECT_EQ(descriptor->name, name);
        EXPECT_EQ(descriptor->version, 1) << name;
        ASSERT_NE(descriptor->program, nullptr) << name;
        EXPECT_TRUE(descriptor->program->includes.empty()) << name;
        EXPECT_TRUE(descriptor->program->globals.empty()) << name;
    }
}

// The library exists in name only, so the tree must hold no declaration of these four kinds. The
// includes and globals are covered for all three libraries by the test before.
TEST_F(CoreLibProgram, CommonIsEmpty) {
    const SASTShaderProgram& common = Program("NUVLCore/Common");
    EXPECT_TRUE(common.functions.empty());
    EXPECT_TRUE(common.structs.empty());
    EXPECT_TRUE(common.defines.empty());
    EXPECT_TRUE(common.precisions.empty());
}

TEST_F(CoreLibProgram, TextureHoldsTheUVTransform) {
    const SASTShaderProgram& texture = Program("NUVLCore/Texture");
    ASSERT_EQ(texture.functions.size(), 1u);
    const SFunction& function = *texture.functions[0];
    EXPECT_EQ(Header(function), "vec2 korCalcUVTransform(vec2 SrcUV, vec4 TexST)");
    EXPECT_EQ(Print(function.body), "{ return SrcUV.xy * TexST.xy + TexST.zw; }");
    // Scale first, then offset.
    const NodePtr& sum = function.body->children.at(0)->left;
    // The printed text can't prove the grouping, because Print adds no parentheses: a product with
    // the sum as its left operand would read the same. With the sum at the root and a product on
    // its left, SrcUV.xy * TexST.xy is formed before TexST.zw is added.
    ASSERT_EQ(sum->type, ENodeType::NODE_ADD);
    EXPECT_EQ(sum->left->type, ENodeType::NODE_MUL);
    EXPECT_TRUE(texture.structs.empty());
    EXPECT_TRUE(texture.defines.empty());
    EXPECT_TRUE(texture.precisions.empty());
}

TEST_F(CoreLibProgram, LightingSetsThreeHighPrecisions) {
    const std::map<EShaderDataType, std::string> expected = {{EShaderDataType::Float, "highp"},
                                                             {EShaderDataType::Vec3, "highp"},
                                                             {EShaderDataType::Vec4, "highp"}};
    // Comparing the whole map also rules out a precision for a further type, such as Vec2.
    EXPECT_EQ(Program("NUVLCore/Lighting").precisions, expected);
}

TEST_F(CoreLibProgram, LightingDefinesTheMinimumReflectivity) {
    const SASTShaderProgram& lighting = Program("NUVLCore/Lighting");
    // Asserted before the first element is used, since begin() of an empty container must not be
    // dereferenced.
    ASSERT_EQ(lighting.defines.size(), 1u);
    const SASTPreprocessor& define = **lighting.defines.begin();
    EXPECT_EQ(define.type, EPreprocessorType::Define);
    EXPECT_EQ(define.directive, "define");
    // The macro's name and its value are two separate arguments. The value is compared as text, so
    // "0.040" would fail. Expanded writes the same "0.04" into the expected statements, and the
    // two have to change together.
    ASSERT_EQ(define.args.size(), 2u);
    EXPECT_EQ(define.args[0]->type, ENodeType::NODE_VARIABLE);
    EXPECT_EQ(define.args[0]->text, "KOR_MIN_REFLECTIVITY");
    EXPECT_EQ(define.args[1]->type, ENodeType::NODE_NUMBER);
    EXPECT_EQ(define.args[1]->text, "0.04");
}

TEST_F(CoreLibProgram, LightingHoldsTheResultStruct) {
    const SASTShaderProgram& lighting = Program("NUVLCore/Lighting");
    ASSERT_EQ(lighting.structs.size(), 1u);
    const SASTNode& result = *lighting.structs[0];
    EXPECT_EQ(result.type, ENodeType::NODE_STRUCT);
    EXPECT_EQ(result.text, "KORIBLResult");
    // Each member is a statement around a declaration, hence the semicolons. The order of the
    // members is fixed as well as their names and types.
    EXPECT_EQ(Join(result.children, " "), "vec3 specular; vec3 diffuse; vec3 FssEss;");
}

// The Lighting functions the library defines, in order. Statements are in the
// normalised form of Print; KOR_MIN_REFLECTIVITY stands where the text uses the
// macro and is compared as the number it expands to.
struct LightingFunction {
    // In the form that Header prints. It also supplies the test's name, which is cut out between
    // the last blank before the parenthesis and the parenthesis.
    std::string header;
    // One entry for each direct child of the body. A whole if chain is a single entry, while
    // #ifdef, the statement it guards and #endif are three.
    std::vector<std::string> statements;
};

// Built at the first call and kept for the whole run, so callers may hold references into it. The
// position of an entry is the test parameter and must equal the function's position in the
// library. A function added here also needs the upper end of the range in INSTANTIATE_TEST_SUITE_P
// raised.
const std::vector<LightingFunction>& LightingFunctions() {
    static const std::vector<LightingFunction> functions = {
        {"vec3 korCalcDiffuseBRDF(vec3 surfaceColor, float metallic)",
         {"float oneMinusReflectivity = (1.0 - KOR_MIN_REFLECTIVITY) - metallic * (1.0 - "
          "KOR_MIN_REFLECTIVITY);",
          "vec3 diffuseColor = surfaceColor.rgb * oneMinusReflectivity;", "return diffuseColor;"}},
        {"vec3 korCalcSpecularBRDF(vec3 surfaceColor, float roughness, float metallic, float NdH, float LdH)",
         {"vec3 specularColor = mix(vec3(KOR_MIN_REFLECTIVITY), surfaceColor.rgb, metallic);",
          "float r = max(KOR_MIN_REFLECTIVITY, roughness);", "float a = r * r;",
          "float a2 = max(0.001, a * a);", "float d = NdH * NdH * (a2 - 1.0) + 1.00001;",
          "float specularTerm = a / (max(0.32, LdH) * (1.5 + a) * d);",
          "return specularTerm * specularColor;"}},
        {"vec3 korCalcFrenelReflection(vec3 surfaceColor, float metallic, float NdV)",
         {"vec3 F0 = mix(vec3(KOR_MIN_REFLECTIVITY, KOR_MIN_REFLECTIVITY, KOR_MIN_REFLECTIVITY), "
          "surfaceColor, "
          "metallic);",
          "vec3 col = (F0 + (1.0 - F0) * pow((1.0 - NdV), 5.0));", "return col;"}},
        {"vec3 korComputeDirectLight(vec3 worldNormal, vec3 worldPos, vec3 cameraPos, vec3 surfaceColor, "
         "float "
         "roughness, float metallic, vec3 lightColor, vec3 lightDir)",
         {"vec3 eyeVec = normalize(worldPos - cameraPos);", "vec3 l = normalize(-lightDir);",
          "vec3 n = normalize(worldNormal);", "vec3 v = normalize(-eyeVec);", "vec3 h = normalize(l + v);",
          "float NdL = clamp(dot(n, l), 0.0, 1.0);", "float NdV = clamp(dot(n, v), 0.0, 1.0);",
          "float NdH = clamp(dot(n, h), 0.0, 1.0);", "float LdH = clamp(dot(l, h), 0.0, 1.0);",
          "vec3 cDiff = korCalcDiffuseBRDF(surfaceColor, metallic);",
          "vec3 cSpec = korCalcSpecularBRDF(surfaceColor, roughness, metallic, NdH, LdH);",
          "cSpec.r = max(cSpec.r, 0.0);", "cSpec.g = max(cSpec.g, 0.0);", "cSpec.b = max(cSpec.b, 0.0);",
          "vec3 col = lightColor * NdL * (cDiff + cSpec);", "return col;"}},
        {"vec2 korEnvBRDFApprox(float Roughness, float NoV)",
         {"vec4 c0 = vec4(-1, -0.0275, -0.572, 0.022);", "vec4 c1 = vec4(1, 0.0425, 1.04, -0.04);",
          "vec4 r = Roughness * c0 + c1;", "float a004 = min(r.x * r.x, exp2(-9.28 * NoV)) * r.x + r.y;",
          "vec2 AB = vec2(-1.04, 1.04) * a004 + r.zw;", "return AB;"}},
        {"vec3 korGetIrradiance(vec3 normal_forEnv, ivec2 hdriFormat)",
         {"vec4 diffuseTexel = korTextureCube(KOR_IBL_DIFFUSE_MAP, normal_forEnv);", "vec3 irradiance;",
          "#ifdef NUVL_COLOR_SPACE_IS_LINEAR", "diffuseTexel = korLineartoGamma(diffuseTexel);", "#endif",
          "if (hdriFormat.x == 0) { irradiance = pow(diffuseTexel.rgb, vec3(2.2)); }"
          " else if (hdriFormat.x == 3) { irradiance = diffuseTexel.rgb * pow(2.0, diffuseTexel.a * 255.0 - "
          "128.0); }"
          " else { irradiance = diffuseTexel.rgb; }",
          "return irradiance;"}},
        {"vec3 korGetRadiance(vec3 reflection, float lod, ivec2 hdriFormat)",
         {"vec4 specularTexel = korTextureCubeLOD(KOR_IBL_SPECULAR_MAP, reflection, lod);", "vec3 radiance;",
          "#ifdef NUVL_COLOR_SPACE_IS_LINEAR", "specularTexel = korLineartoGamma(specularTexel);", "#endif",
          "if (hdriFormat.y == 0) { radiance = pow(specularTexel.rgb, vec3(2.2)); }"
          " else if (hdriFormat.y == 3) { radiance = specularTexel.rgb * pow(2.0, specularTexel.a * 255.0 - "
          "128.0); }"
          " else { radiance = specularTexel.rgb; }",
          "return radiance;"}},
        {"vec3 korFresnelSchlickRoughness(vec3 F0, float cosTheta, float roughness)",
         {"return F0 + (max(vec3(1.0 - roughness), F0) - F0) * pow(1.0 - cosTheta, 5.0);"}},
        {"KORIBLResult korIBL(float NdotV, vec3 viewDirection, vec3 albedo, vec3 F0, float "
         "perceptualRoughness, "
         "ivec2 hdriFormat, vec3 normal_forEnv, vec3 reflection)",
         {"vec3 irradiance = korGetIrradiance(normal_forEnv, hdriFormat);",
          "float mipCount = KOR_IBL_SPECULAR_MIPCOUNT;",
          "float lod = (perceptualRoughness * (mipCount - 1.0));",
          "vec3 radiance = korGetRadiance(reflection, lod, hdriFormat);",
          "vec3 kS = korFresnelSchlickRoughness(F0, NdotV, perceptualRoughness);",
          "vec2 f_ab = korEnvBRDFApprox(perceptualRoughness, NdotV);",
          "vec3 FssEss = kS * f_ab.x + f_ab.y;",
          "KORIBLResult result;",
          "result.FssEss = FssEss;",
          "float Ems = (1.0 - (f_ab.x + f_ab.y));",
          "vec3 F_avg = F0 + (1.0 - F0) / 21.0;",
          "vec3 FmsEms = Ems * FssEss * F_avg / (1.0 - F_avg * Ems);",
          "vec3 k_D = albedo * (1.0 - FssEss - FmsEms);",
          "vec3 diffuse = (FmsEms + k_D) * irradiance;",
          "float lum = dot(radiance.rgb, vec3(0.299, 0.587, 0.114));",
          "vec3 specular = FssEss * radiance * lum;",
          "specular = clamp(specular, vec3(0.0), vec3(10.0));",
          "result.diffuse = diffuse;",
          "result.specular = specular;",
          "return result;"}},
        {"vec3 korComputeIndirectLight(vec3 worldNormal, vec3 worldPos, vec3 cameraPos, vec3 surfaceColor, "
         "float "
         "roughness, float metallic, vec3 lightColor, vec3 lightDir)",
         {"vec3 eyeVec = normalize(worldPos - cameraPos);", "vec3 n = normalize(worldNormal);",
          "vec3 v = normalize(-eyeVec);", "float NdV = clamp(dot(n, v), 0.001, 1.0);",
          "float r = max(KOR_MIN_REFLECTIVITY, roughness);", "float pRoughness = r * (1.7 - 0.7 * r);",
          "float mipIndex = pRoughness * KOR_REFLECTIONCUBE_MIPCOUNT;",
          "vec3 reflectVec = reflect(eyeVec, normalize(worldNormal));",
          "vec4 reflectCol = korTextureCubeLOD(KOR_REFLECTION_CUBE, reflectVec, mipIndex);",
          "vec3 envFrenel = korCalcFrenelReflection(surfaceColor, metallic, NdV);",
          "vec3 col = reflectCol.rgb * envFrenel * lightColor;", "return col;"}},
        {"vec3 korComputeIBLLight(vec3 worldNormal, vec3 worldPos, vec3 cameraPos, vec3 surfaceColor, float "
         "roughness, float metallic)",
         {"vec3 eyeVec = normalize(worldPos - cameraPos);",
          "vec3 reflectVec = reflect(eyeVec, normalize(worldNormal));",
          "float r = max(KOR_MIN_REFLECTIVITY, roughness);",
          "vec3 realAlbedo = korCalcDiffuseBRDF(surfaceColor, metallic);",
          "vec3 realSpecularColor = mix(vec3(KOR_MIN_REFLECTIVITY), surfaceColor.rgb, metallic);",
          "vec3 IBLRVec = reflectVec;", "float NdotV = dot(-eyeVec, normalize(worldNormal));",
          "ivec2 hdriFormat = ivec2(3, 3);",
          "KORIBLResult result = korIBL(NdotV, -eyeVec, realAlbedo, realSpecularColor, r, hdriFormat, "
          "normalize(worldNormal), IBLRVec);",
          "vec3 iblCol = vec3(1) * result.diffuse + result.specular * vec3(1);",
          "vec3 col = clamp(iblCol, vec3(0.0), vec3(50.0));", "return col;"}},
    };
    return functions;
}

// Works on its own copy and replaces one occurrence per pass until none is left; "0.04" doesn't
// contain the macro's name, so the loop ends. For example, "float r = max(KOR_MIN_REFLECTIVITY,
// roughness);" becomes "float r = max(0.04, roughness);", and the three uses in
// korCalcFrenelReflection take three passes.
std::string Expanded(std::string statement) {
    const std::string macro = "KOR_MIN_REFLECTIVITY";
    for (size_t at; (at = statement.find(macro)) != std::string::npos;) {
        statement.replace(at, macro.size(), "0.04");
    }
    return statement;
}

// Compares the complete lists of headers, so a missing, extra or moved function shows up here. The
// test of the bodies goes by index and would not report a function added at the end.
TEST_F(CoreLibProgram, LightingHoldsItsFunctionsInOrder) {
    const SASTShaderProgram& lighting = Program("NUVLCore/Lighting");
    std::vector<std::string> headers;
    for (const auto& function : lighting.functions) {
        headers.push_back(Header(*function));
    }
    std::vector<std::string> expected;
    for (const LightingFunction& function : LightingFunctions()) {
        expected.push_back(function.header);
    }
    EXPECT_EQ(headers, expected);
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base. The parameter is an index
// into both the table and the parsed functions.
class LightingFunctionBody : public CoreLibProgram, public testing::WithParamInterface<size_t> {};

TEST_P(LightingFunctionBody, HoldsTheExpectedStatements) {
    const SASTShaderProgram& lighting = Program("NUVLCore/Lighting");
    const LightingFunction& expected = LightingFunctions()[GetParam()];
    // Guards the access to the parsed list below, which may be shorter than the table if a
    // function is missing.
    ASSERT_LT(GetParam(), lighting.functions.size());
    const SFunction& function = *lighting.functions[GetParam()];
    // Fatal, because with another function at this index a comparison of the bodies would list
    // differences that say nothing about either function.
    ASSERT_EQ(Header(function), expected.header);
    ASSERT_NE(function.body, nullptr);
    ASSERT_EQ(function.body->type, ENodeType::NODE_BLOCK);

    std::vector<std::string> statements;
    for (const NodePtr& statement : function.body->children) {
        statements.push_back(Print(statement));
    }
    std::vector<std::string> expectedStatements;
    for (const std::string& statement : expected.statements) {
        // The parser has already put the number in place of the macro, so the expected text needs
        // the same replacement before the two can be equal.
        expectedStatements.push_back(Expanded(statement));
    }
    EXPECT_EQ(statements, expectedStatements);
}

// The upper end of Range is excluded, so the indices run from 0 to 10, one for each of the eleven
// entries in the table.
INSTANTIATE_TEST_SUITE_P(EachFunction, LightingFunctionBody, testing::Range<size_t>(0, 11),
                         [](const testing::TestParamInfo<size_t>& info) {
                             const std::string& header = LightingFunctions()[info.param].header;
                             // Cuts the function name out of the header, as a test name may not
                             // hold blanks or parentheses. For "vec3 korCalcDiffuseBRDF(vec3
                             // surfaceColor, ..." the parenthesis is at 23 and the last blank
                             // before it at 4, so 18 characters are taken from position 5.
                             const size_t open = header.find('(');
                             return header.substr(header.rfind(' ', open) + 1,
                                                  open - header.rfind(' ', open) - 1);
                         });

// The ten uses are two in korCalcDiffuseBRDF, two in korCalcSpecularBRDF, three in
// korCalcFrenelReflection, one in korComputeIndirectLight and two in korComputeIBLLight. An edit
// of the library that adds or drops one changes the count below.
TEST_F(CoreLibProgram, LightingUsesTheMacroOnlyAsItsNumber) {
    const SASTShaderProgram& lighting = Program("NUVLCore/Lighting");
    std::vector<std::string> numbers;
    std::vector<std::string> names;
    for (const auto& function : lighting.functions) {
        // Just the bodies are searched, so the 0.04 in the #define itself is not part of the
        // count.
        CollectLeaves(function->body, numbers, names);
    }
    for (const std::string& name : names) {
        EXPECT_NE(name, "KOR_MIN_REFLECTIVITY");
    }
    // Ten uses of the macro and the literal in the bias of korEnvBRDFApprox.
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "0.04"), 11);
}

TEST_F(CoreLibProgram, LightingDecodingKeepsItsDirectivesAndBranches) {
    const SASTShaderProgram& lighting = Program("NUVLCore/Lighting");
    // Both functions have the same shape of seven entries: the texel, the declared result, #ifdef,
    // the conversion, #endif, the if chain and the return. The indices below rely on that order,
    // which is why the size is asserted first.
    for (const char* name : {"korGetIrradiance", "korGetRadiance"}) {
        // Looked up by name, so this test doesn't depend on the order of the functions. The
        // pointer is borrowed from the parsed program, which the fixture keeps alive.
        const SFunction* function = nullptr;
        for (const auto& candidate : lighting.functions) {
            if (candidate->name == name) {
                function = candidate.get();
            }
        }
        ASSERT_NE(function, nullptr) << name;
        const std::vector<NodePtr>& body = function->body->children;
        ASSERT_EQ(body.size(), 7u) << name;
        // The directives stay in the tree as entries of the body, with the guarded statement
        // between them: parsing neither evaluates the condition nor drops the conversion. The
        // printed text alone wouldn't show that they are preprocessor nodes.
        ASSERT_EQ(body[2]->type, ENodeType::NODE_PREPROCESSOR) << name;
        EXPECT_EQ(body[2]->preprocessor->type, EPreprocessorType::Ifdef) << name;
        ASSERT_EQ(body[2]->preprocessor->args.size(), 1u) << name;
        EXPECT_EQ(body[3]->type, ENodeType::NODE_STATEMENT) << name;
        ASSERT_EQ(body[4]->type, ENodeType::NODE_PREPROCESSOR) << name;
        EXPECT_EQ(body[4]->preprocessor->type, EPreprocessorType::Endif) << name;
        EXPECT_TRUE(body[4]->preprocessor->args.empty()) << name;
        ASSERT_EQ(body[5]->type, ENodeType::NODE_IF) << name;
        EXPECT_EQ(body[5]->elseIfs.size(), 1u) << name;
        ASSERT_NE(body[5]->elseNode, nullptr) << name;
        // The first branch belongs to the if node itself, so that node stands beside its else-if
        // and its else. Each must hold exactly one block with one statement, the assignment of the
        // decoded colour.
        for (const SASTNode* branch : {body[5].get(), body[5]->elseIfs[0].get(), body[5]->elseNode.get()}) {
            ASSERT_EQ(branch->children.size(), 1u) << name;
            EXPECT_EQ(branch->children[0]->type, ENodeType::NODE_BLOCK) << name;
            EXPECT_EQ(branch->children[0]->children.size(), 1u) << name;
        }
    }
}

}  // namespace
