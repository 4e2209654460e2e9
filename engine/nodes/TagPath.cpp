/*
 * Walks child tags down from the running scene to a node, and converts a visible node's centre to
 * UI coordinates.
 */
#include "engine/nodes/TagPath.h"

#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace engine {

Node* nodeAtTagPath(std::span<const int> tagPath)
{
    Node* node = Director::shared()->getRunningScene();
    // An empty path yields the scene itself.
    for (int tag : tagPath) {
        if (!node)
            return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

std::optional<Point> visibleCentreAtTagPath(std::span<const int> tagPath)
{
    Node* node = nodeAtTagPath(tagPath);
    if (!node)
        return std::nullopt;
    // Parents count too, because a hidden node's subtree is not drawn.
    for (Node* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return std::nullopt;
    const Size& size = node->getContentSize();
    return Director::shared()->convertToUI(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

}  // namespace engine
