/*
 * Checks the syntax tree records on their own, without the parser: how a node is copied, what a
 * default record holds, and which number each enum value has. MakeTree builds one sample tree by
 * hand, and the copy tests duplicate it through the copy constructor of SASTNode. ExpectSameTree
 * then compares values and shape, while ForEachNode collects node addresses to show that nothing
 * is shared. Directive arguments are the exception: a copy gets a new directive record that points
 * to the same argument nodes, and both helpers take this into account.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "compiler/ShaderAST.h"

namespace shaderengine {
namespace {

using NodePtr = std::shared_ptr<SASTNode>;

// Sets only the kind and the text. The remaining fields keep their defaults, which DefaultRecords
// below pins down as null, empty or false.
NodePtr Node(ENodeType type, const std::string& text = "") {
    auto node = std::make_shared<SASTNode>();
    node->type = type;
    node->text = text;
    return node;
}

// The operands are moved into the node, not cloned, so a caller that keeps its own pointer shares
// the operand with the new node.
NodePtr Binary(ENodeType type, NodePtr left, NodePtr right, const std::string& text) {
    auto node = Node(type, text);
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

// A tree that uses every pointer and list field of a node:
//   for (i = 0; i < 4; i++) { if (x) a = -1.0; else if (y) #define M 2  else return (b); }
NodePtr MakeTree() {
    // The arguments M and 2 hang on the directive record and not on a node field, so a walk over
    // the node fields alone does not reach them.
    auto define = std::make_shared<SASTPreprocessor>();
    define->type = EPreprocessorType::Define;
    define->directive = "define";
    define->args = {Node(ENodeType::NODE_VARIABLE, "M"), Node(ENodeType::NODE_NUMBER, "2")};
    auto directive = Node(ENodeType::NODE_PREPROCESSOR);
    directive->preprocessor = define;

    auto assign = Node(ENodeType::NODE_STATEMENT);
    // The value -1.0 is built as a subtraction whose left side is a number with empty text, the
    // same form the parser gives a negative number.
    assign->left = Binary(
        ENodeType::NODE_ASSIGN, Node(ENodeType::NODE_VARIABLE, "a"),
        Binary(ENodeType::NODE_SUB, Node(ENodeType::NODE_NUMBER), Node(ENodeType::NODE_NUMBER, "1.0"), ";"),
        ";");

    auto elseIf = Node(ENodeType::NODE_ELSE_IF);
    elseIf->condition = Node(ENodeType::NODE_VARIABLE, "y");
    elseIf->children = {directive};

    auto returned = Node(ENodeType::NODE_VARIABLE, "b");
    // The only node here with the flag set; without it, a copy that lost hasParentheses would
    // still compare equal.
    returned->hasParentheses = true;
    auto elseNode = Node(ENodeType::NODE_ELSE);
    elseNode->children = {Node(ENodeType::NODE_RETURN)};
    elseNode->children[0]->left = returned;

    auto ifNode = Node(ENodeType::NODE_IF);
    ifNode->condition = Node(ENodeType::NODE_VARIABLE, "x");
    ifNode->children = {assign};
    ifNode->elseIfs = {elseIf};
    ifNode->elseNode = elseNode;

    // The block adds a level that the tests must step through: from the loop, children[0] is this
    // block and children[0]->children[0] is the if node.
    auto body = Node(ENodeType::NODE_BLOCK);
    body->children = {ifNode};

    auto loop = Node(ENodeType::NODE_FOR);
    loop->init = Binary(ENodeType::NODE_ASSIGN, Node(ENodeType::NODE_VARIABLE, "i"),
                        Node(ENodeType::NODE_NUMBER, "0"), ";");
    loop->condition = Binary(ENodeType::NODE_LESS, Node(ENodeType::NODE_VARIABLE, "i"),
                             Node(ENodeType::NODE_NUMBER, "4"), ";");
    loop->increment = Node(ENodeType::NODE_POST_INC);
    loop->increment->left = Node(ENodeType::NODE_VARIABLE, "i");
    loop->children = {body};
    return loop;
}

// Calls visit for every node reachable through the node fields, children
// and else-if lists included, and the directive arguments when asked.
template <typename Visit>
void ForEachNode(const SASTNode* node, bool intoArgs, const Visit& visit) {
    // Ends the recursion for unused slots and also for null list entries, so visit never receives
    // a null pointer.
    if (node == nullptr) {
        return;
    }
    visit(node);
    for (const NodePtr* slot :
         {&node->left, &node->right, &node->elseNode, &node->condition, &node->init, &node->increment}) {
        ForEachNode(slot->get(), intoArgs, visit);
    }
    for (const auto* list : {&node->children, &node->elseIfs}) {
        for (const NodePtr& entry : *list) {
            ForEachNode(entry.get(), intoArgs, visit);
        }
    }
    // A copied directive shares its arguments with the source, so a search for shared nodes must
    // pass false here or it would report them.
    if (intoArgs && node->preprocessor) {
        for (const NodePtr& arg : node->preprocessor->args) {
            ForEachNode(arg.get(), intoArgs, visit);
        }
    }
}

// Two subtrees hold the same values in the same shape.
void ExpectSameTree(const SASTNode* a, const SASTNode* b) {
    // Stops when just one side is null, before either is dereferenced. A failed ASSERT leaves only
    // the current call, so the calls further up go on comparing the rest of the tree.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a == nullptr) {
        return;
    }
    EXPECT_EQ(a->type, b->type);
    EXPECT_EQ(a->text, b->text);
    EXPECT_EQ(a->hasParentheses, b->hasParentheses);
    ExpectSameTree(a->left.get(), b->left.get());
    ExpectSameTree(a->right.get(), b->right.get());
    ExpectSameTree(a->elseNode.get(), b->elseNode.get());
    ExpectSameTree(a->condition.get(), b->condition.get());
    ExpectSameTree(a->init.get(), b->init.get());
    ExpectSameTree(a->increment.get(), b->increment.get());
    // The sizes must match before the loop, which indexes both lists with the same i.
    ASSERT_EQ(a->children.size(), b->children.size());
    for (size_t i = 0; i < a->children.size(); ++i) {
        ExpectSameTree(a->children[i].get(), b->children[i].get());
    }
    ASSERT_EQ(a->elseIfs.size(), b->elseIfs.size());
    for (size_t i = 0; i < a->elseIfs.size(); ++i) {
        ExpectSameTree(a->elseIfs[i].get(), b->elseIfs[i].get());
    }
    ASSERT_EQ(a->preprocessor == nullptr, b->preprocessor == nullptr);
    if (a->preprocessor) {
        EXPECT_EQ(a->preprocessor->type, b->preprocessor->type);
        EXPECT_EQ(a->preprocessor->directive, b->preprocessor->directive);
        // Comparing vectors of shared_ptr compares addresses, so arguments with equal contents in
        // new nodes would fail here.
        EXPECT_EQ(a->preprocessor->args, b->preprocessor->args);  // the same argument nodes
    }
}

TEST(ShaderAST, DeepCopyHoldsTheSameTreeInNewNodes) {
    const NodePtr source = MakeTree();
    const SASTNode copy(*source);
    ExpectSameTree(source.get(), &copy);

    std::set<const SASTNode*> sourceNodes;
    // Addresses of the source nodes, gathered first so that each node of the copy can be looked up
    // among them.
    ForEachNode(source.get(), false, [&](const SASTNode* n) { sourceNodes.insert(n); });
    int copied = 0;
    ForEachNode(&copy, false, [&](const SASTNode* n) {
        ++copied;
        EXPECT_EQ(sourceNodes.count(n), 0u) << "node shared with the source: " << n->text;
    });
    // The counter counts visits and the set counts distinct nodes. Both come to 24 for this tree,
    // so no node was lost, added or reached twice in the copy.
    EXPECT_EQ(copied, static_cast<int>(sourceNodes.size()));
}

// Each edit touches the copy in a different way: a text behind a slot, a flag inside the else-if
// list, a dropped else link and a longer child list. The source must show none of them.
TEST(ShaderAST, CopiedSubtreeIsIndependent) {
    const NodePtr source = MakeTree();
    const auto copy = std::make_shared<SASTNode>(*source);
    copy->increment->left->text = "j";
    copy->children[0]->children[0]->elseIfs[0]->condition->hasParentheses = true;
    copy->children[0]->children[0]->elseNode = nullptr;
    copy->children.push_back(Node(ENodeType::NODE_BLOCK));

    EXPECT_EQ(source->increment->left->text, "i");
    EXPECT_FALSE(source->children[0]->children[0]->elseIfs[0]->condition->hasParentheses);
    EXPECT_NE(source->children[0]->children[0]->elseNode, nullptr);
    EXPECT_EQ(source->children.size(), 1u);
}

TEST(ShaderAST, CopiedDirectiveSharesItsArgumentNodes) {
    const NodePtr source = MakeTree();
    const SASTNode copy(*source);
    // The path runs from the loop through the block, the if node and its first else-if to the
    // directive node.
    const auto& sourceDirective = source->children[0]->children[0]->elseIfs[0]->children[0]->preprocessor;
    const auto& copyDirective = copy.children[0]->children[0]->elseIfs[0]->children[0]->preprocessor;
    ASSERT_NE(copyDirective, nullptr);
    // The record itself is new, its arguments are the source's.
    EXPECT_NE(copyDirective, sourceDirective);
    // Writing through the copy changes the "2" of the source to "3" as well, because both lists
    // point to the same node.
    copyDirective->args[1]->text = "3";
    EXPECT_EQ(sourceDirective->args[1]->text, "3");
    // The lists themselves are separate: the copy grows to three arguments while the source keeps
    // two.
    copyDirective->args.push_back(Node(ENodeType::NODE_NUMBER, "4"));
    EXPECT_EQ(sourceDirective->args.size(), 2u);
}

// A null entry has to be copied as null, neither skipped nor dereferenced. If it were skipped, the
// "3" would slide from index 2 to index 1 and the entries would no longer match their positions.
TEST(ShaderAST, NullListEntriesKeepTheirPlace) {
    auto source = Node(ENodeType::NODE_FUNC_CALL, "f");
    source->children = {Node(ENodeType::NODE_NUMBER, "1"), nullptr, Node(ENodeType::NODE_NUMBER, "3")};
    source->elseIfs = {nullptr};
    const SASTNode copy(*source);
    ASSERT_EQ(copy.children.size(), 3u);
    EXPECT_EQ(copy.children[0]->text, "1");
    EXPECT_EQ(copy.children[1], nullptr);
    EXPECT_EQ(copy.children[2]->text, "3");
    EXPECT_EQ(copy.elseIfs, std::vector<NodePtr>{nullptr});
}

TEST(ShaderAST, DeepTreesCopyAndRelease) {
    // Deeper than the parser lets a tree grow.
    NodePtr chain = Node(ENodeType::NODE_NUMBER, "0");
    // Each round puts the previous chain on the left of a new addition. Rounds 1 to 999 give 999
    // additions above the leaf "0", hence the depth expected below.
    for (int i = 1; i < 1000; ++i) {
        chain = Binary(ENodeType::NODE_ADD, chain, Node(ENodeType::NODE_NUMBER, std::to_string(i)), "+");
    }
    auto copy = std::make_shared<SASTNode>(*chain);
    const SASTNode* deepest = copy.get();
    int depth = 0;
    while (deepest->left) {
        deepest = deepest->left.get();
        ++depth;
    }
    EXPECT_EQ(depth, 999);
    EXPECT_EQ(deepest->text, "0");
    // Releasing both trees is part of the test, since a long chain can be as hard on the stack as
    // copying it. The pointer deepest refers into the copy, so it must not be used after this
    // line.
    copy.reset();
    chain.reset();
}

TEST(ShaderAST, DefaultRecords) {
    const SASTNode node;
    EXPECT_EQ(node.type, ENodeType::NODE_NONE);
    EXPECT_FALSE(node.hasParentheses);
    EXPECT_TRUE(node.text.empty() && node.children.empty() && node.elseIfs.empty());
    EXPECT_TRUE(!node.left && !node.right && !node.elseNode && !node.condition && !node.init &&
                !node.increment && !node.preprocessor);
    // None is -1 and 0 means Version, so a record that was merely zeroed would pass for a version
    // directive.
    EXPECT_EQ(SASTPreprocessor().type, EPreprocessorType::None);
    const SASTExtension extension;
    EXPECT_FALSE(extension.normalShadowMap || extension.varianceShadowMap || extension.instanceDataMap ||
                 extension.skinMeshAnimation);
    const SASTShader shader;
    EXPECT_TRUE(!shader.attribute && !shader.input && !shader.output && !shader.uniform && !shader.program);
}

// Every node kind with its value: the values are read across the library
// boundary and by both back ends, and 0 belongs to no kind.
TEST(ShaderAST, NodeKindValues) {
    // The loop checks just the pairs listed, so a new kind needs its own row here. Inserting one
    // in the middle of the enum would shift the values after it and fail their rows.
    const std::pair<ENodeType, int> kinds[] = {
        {ENodeType::NODE_NONE, -1},        {ENodeType::NODE_BLOCK, 1},
        {ENodeType::NODE_IF, 2},           {ENodeType::NODE_ELSE_IF, 3},
        {ENodeType::NODE_ELSE, 4},         {ENodeType::NODE_FOR, 5},
        {ENodeType::NODE_STRUCT, 6},       {ENodeType::NODE_STATEMENT, 7},
        {ENodeType::NODE_EXPRESSION, 8},   {ENodeType::NODE_RETURN, 9},
        {ENodeType::NODE_ASSIGN, 10},      {ENodeType::NODE_ADD_ASSIGN, 11},
        {ENodeType::NODE_SUB_ASSIGN, 12},  {ENodeType::NODE_MUL_ASSIGN, 13},
        {ENodeType::NODE_DIV_ASSIGN, 14},  {ENodeType::NODE_VAR_DECL, 15},
        {ENodeType::NODE_DATA_TYPE, 16},   {ENodeType::NODE_VARIABLE, 17},
        {ENodeType::NODE_MEMBER, 18},      {ENodeType::NODE_FUNC_CALL, 19},
        {ENodeType::NODE_ADD, 20},         {ENodeType::NODE_SUB, 21},
        {ENodeType::NODE_MUL, 22},         {ENodeType::NODE_DIV, 23},
        {ENodeType::NODE_POST_INC, 24},    {ENodeType::NODE_POST_DEC, 25},
        {ENodeType::NODE_PRE_INC, 26},     {ENodeType::NODE_PRE_DEC, 27},
        {ENodeType::NODE_ARR_DECL, 28},    {ENodeType::NODE_ARR_INDEX, 29},
        {ENodeType::NODE_ARR_INIT, 30},    {ENodeType::NODE_SEMANTIC_DECL, 31},
        {ENodeType::NODE_SEMANTIC, 32},    {ENodeType::NODE_PREPROCESSOR, 33},
        {ENodeType::NODE_EQUAL, 34},       {ENodeType::NODE_NOT_EQUAL, 35},
        {ENodeType::NODE_LESS, 36},        {ENodeType::NODE_LESS_EQUAL, 37},
        {ENodeType::NODE_GREATER, 38},     {ENodeType::NODE_GREATER_EQUAL, 39},
        {ENodeType::NODE_LOGICAL_AND, 40}, {ENodeType::NODE_LOGICAL_OR, 41},
        {ENodeType::NODE_NUMBER, 42},      {ENodeType::NODE_STRING, 43},
        {ENodeType::NODE_BOOLEAN, 44},
    };
    for (const auto& [kind, value] : kinds) {
        EXPECT_EQ(static_cast<int>(kind), value);
    }
    // The width is fixed along with the values, so a smaller or larger underlying type fails even
    // when the numbers stay the same.
    EXPECT_EQ(sizeof(ENodeType), 4u);
}

TEST(ShaderAST, DirectiveKindValues) {
    // Unlike the node kinds, 0 is in use here. The order is not the one a reader may expect: If
    // stands between Ifdef and Ifndef, and Else comes before Elif.
    const std::pair<EPreprocessorType, int> kinds[] = {
        {EPreprocessorType::None, -1},  {EPreprocessorType::Version, 0}, {EPreprocessorType::Include, 1},
        {EPreprocessorType::Define, 2}, {EPreprocessorType::Pragma, 3},  {EPreprocessorType::Ifdef, 4},
        {EPreprocessorType::If, 5},     {EPreprocessorType::Ifndef, 6},  {EPreprocessorType::Else, 7},
        {EPreprocessorType::Elif, 8},   {EPreprocessorType::Endif, 9},
    };
    for (const auto& [kind, value] : kinds) {
        EXPECT_EQ(static_cast<int>(kind), value);
    }
    EXPECT_EQ(sizeof(EPreprocessorType), 4u);
}

// The ends of the ranges and a few values inside them are checked again at compile time, so
// changing one of these stops the build before a test can run.
static_assert(static_cast<int>(ENodeType::NODE_NONE) == -1);
static_assert(static_cast<int>(ENodeType::NODE_BLOCK) == 1);
static_assert(static_cast<int>(ENodeType::NODE_PREPROCESSOR) == 33);
static_assert(static_cast<int>(ENodeType::NODE_BOOLEAN) == 44);
static_assert(static_cast<int>(EPreprocessorType::Else) == 7);
static_assert(static_cast<int>(EPreprocessorType::Elif) == 8);
static_assert(static_cast<int>(EPreprocessorType::Endif) == 9);

}  // namespace
}  // namespace shaderengine
