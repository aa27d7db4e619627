/*
 * Gives the Node base of whichever alternative an operand holds, through a visitor that binds each
 * alternative to its base.
 */
#include "formula/ast.h"

namespace formula {
namespace ast {

namespace {
struct NodeOf : boost::static_visitor<const Node&>
{
    template<typename T>
    const Node& operator()(const T& node) const
    {
        return node;
    }
};
} // namespace

const Node& nodeOf(const Operand& operand)
{
    return boost::apply_visitor(NodeOf(), operand);
}

} // namespace ast
} // namespace formula
