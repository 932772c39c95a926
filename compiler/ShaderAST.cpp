#include "compiler/ShaderAST.h"

namespace shaderengine {

namespace {

std::shared_ptr<SASTNode> CopySubtree(const std::shared_ptr<SASTNode>& node) {
    return node ? std::make_shared<SASTNode>(*node) : nullptr;
}

void CopyList(const std::vector<std::shared_ptr<SASTNode>>& from,
              std::vector<std::shared_ptr<SASTNode>>& to) {
    to.reserve(from.size());
    for (const auto& node : from) {
        to.push_back(CopySubtree(node));  // a null entry keeps its place
    }
}

}  // namespace

// Deep copy: every operand, list entry and control-flow slot is copied
// recursively. The directive record is copied member by member, so the copy
// shares its argument nodes with the source.
SASTNode::SASTNode(const SASTNode& source)
    : type(source.type),
      left(CopySubtree(source.left)),
      right(CopySubtree(source.right)),
      text(source.text),
      elseNode(CopySubtree(source.elseNode)),
      condition(CopySubtree(source.condition)),
      init(CopySubtree(source.init)),
      increment(CopySubtree(source.increment)),
      preprocessor(source.preprocessor ? std::make_shared<SASTPreprocessor>(*source.preprocessor) : nullptr),
      hasParentheses(source.hasParentheses) {
    CopyList(source.children, children);
    CopyList(source.elseIfs, elseIfs);
}

}  // namespace shaderengine
