#pragma once
#include "data/ado/Recordset.h"
#include <QString>
#include <QHash>
#include <string>
#include <vector>

namespace kvo {

// One node of the tree lookup. Node 0 is the root.
struct TreeNode {
    std::string key;      // "A" and the row's code as read; "A" for the root
    std::string text;     // code, " - " and description; "Consulta..." for the root
    int parent = -1;
    std::vector<int> children;
    bool ticked = false;
};

// The tree of the tree lookup, in the order its nodes were added: the families tree, placed by
// the statement's parent column, or any code/description statement nested by code prefix.
class LookupTree {
public:
    // The families, each with its parent family (the greatest shorter code before it).
    static const std::string SentenciaFamilias;

    LookupTree();   // the root only
    void clear();

    const std::vector<TreeNode>& nodes() const { return nodes_; }
    const TreeNode& node(int i) const { return nodes_.at(static_cast<std::size_t>(i)); }
    int size() const { return static_cast<int>(nodes_.size()); }
    // The node's code: its key without the leading "A".
    static std::string code(const TreeNode& node);

    // Adds a node under `parent`. std::runtime_error when the key is taken (any case) or the
    // parent does not exist.
    int add(const std::string& code, const std::string& description, int parent);
    // The node with that key (any case); -1 when none.
    int find(const std::string& key) const;
    // The parent of a new key by code prefix: the node whose key is the longest that the key
    // begins with, without regard to case; the root when no other fits.
    int prefixParent(const std::string& key) const;

    // The builders, over an open recordset: columns code, description and, for the families,
    // the parent's code (Null: under the root). A row that cannot be added shows the standard
    // error dialog under the builder's name: retry adds it again, go on skips it, anything else
    // stops with the nodes added so far.
    void buildFamilies(ado::Recordset& rs);
    void buildByPrefix(ado::Recordset& rs);

    // The first node, in the order added, whose code or description begins with the text
    // (any case); the root for an empty text; -1 when none.
    int search(const std::string& text) const;

    // Ticks or unticks a node and all its descendants.
    void tick(int node, bool ticked);

private:
    void build(ado::Recordset& rs, const char* routine, bool families);

    std::vector<TreeNode> nodes_;
    QHash<QString, int> byKey_;    // case-folded key -> node
};

} // namespace kvo
