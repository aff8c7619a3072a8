/*
 * Holds the lookup tree as a flat vector whose nodes name their parent and children by index, with
 * a map from case-folded keys to indexes beside it. Loading clears the tree down to its root, node
 * 0, and adds the rows in recordset order. A row is attached when it is read and not moved later,
 * so parents must come before their children.
 */
#include "lookup/LookupTree.h"
#include "data/ErrorResume.h"
#include "platform/ClsFunciones.h"
#include <QString>
#include <stdexcept>

namespace kvo {

// With ids 01, 02 and 0201, the inner query gives 0201 the parent 02: the greatest id that sorts
// before it and is shorter when trimmed. Ordering by id puts that parent ahead of its child.
const std::string LookupTree::SentenciaFamilias =
    "SELECT     TOP 100 PERCENT IdFamilia, Descripcion, "
    "(SELECT     TOP 1 idfamilia FROM v_ta_familias a  "
    " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) "
    " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia";

LookupTree::LookupTree()
{
    clear();
}

void LookupTree::clear()
{
    nodes_.clear();
    byKey_.clear();
    // Keys are "A" plus the code, so an empty code has the root's key and add refuses it as
    // repeated.
    nodes_.push_back(TreeNode{"A", "Consulta...", -1, {}, false});
    byKey_.insert(QStringLiteral("A").toCaseFolded(), 0);
}

std::string LookupTree::code(const TreeNode& node)
{
    return node.key.substr(1);
}

int LookupTree::find(const std::string& key) const
{
    return byKey_.value(QString::fromStdString(key).toCaseFolded(), -1);
}

int LookupTree::add(const std::string& code, const std::string& description, int parent)
{
    const std::string key = "A" + code;
    // Both checks come before any change, so a refused row leaves the nodes, the children and the
    // map as they were.
    if (parent < 0 || parent >= size())
        throw std::runtime_error("No existe el nodo superior del código " + code + ".");
    if (find(key) >= 0)
        throw std::runtime_error("El código " + code + " está repetido.");
    nodes_.push_back(TreeNode{key, code + " - " + description, parent, {}, false});
    const int index = size() - 1;
    nodes_[static_cast<std::size_t>(parent)].children.push_back(index);
    byKey_.insert(QString::fromStdString(key).toCaseFolded(), index);
    return index;
}

int LookupTree::prefixParent(const std::string& key) const
{
    // The longest prefix first; every key begins with "A", the root's key.
    const QString k = QString::fromStdString(key).toCaseFolded();
    // With 01 and 0102 present, 010203 tries A010203 and A01020 in vain and then finds A0102. The
    // whole key is tried too: a repeated code finds its own earlier node, and add then throws.
    for (qsizetype n = k.size(); n > 0; --n) {
        const int node = byKey_.value(k.left(n), -1);
        if (node >= 0)
            return node;
    }
    return 0;
}

void LookupTree::build(ado::Recordset& rs, const char* routine, bool families)
{
    clear();
    if (rs.State() != ado::adStateOpen || rs.Eof())
        return;
    const ClsFunciones funciones;
    auto addRow = [&] {
        const std::string code = rs.Fields(0L).Value().toText();
        const std::string description = funciones.ValorCampo(rs.Fields(1L).Value()).toText();
        int parent = 0;
        if (families) {
            const Variant& relative = rs.Fields(2L).Value();
            // A row without a relative hangs from the root. A relative not in the tree gives -1,
            // which add refuses with an exception.
            parent = relative.isNull() || relative.isEmpty() ? 0 : find("A" + relative.toText());
        } else {
            parent = prefixParent("A" + code);
        }
        add(code, description, parent);
    };
    auto ask = [&](const ErrorInfo& e) {
        return resumeFor(funciones.DialogoError(e, mb::AbortRetryIgnore + mb::Critical, routine));
    };
    while (!rs.Eof()) {
        // A false result ends the loading and keeps the nodes added so far.
        if (!runSteps({addRow}, ask))
            return;
        rs.MoveNext();
    }
}

void LookupTree::buildFamilies(ado::Recordset& rs)
{
    build(rs, "ArmarTreeVFamilias", true);
}

void LookupTree::buildByPrefix(ado::Recordset& rs)
{
    build(rs, "ArmarTreeVAutomatico", false);
}

int LookupTree::search(const std::string& text) const
{
    const QString wanted = QString::fromStdString(text);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const QString t = QString::fromStdString(nodes_[i].text);
        // "01 - Bebidas" splits into "01" and "Bebidas", and either may begin with the wanted
        // text. The root's text has no dash and counts as a description; an empty text matches it
        // first.
        const qsizetype dash = t.indexOf(u'-');
        const QString codePart = dash < 0 ? QString() : t.left(dash).trimmed();
        const QString descriptionPart = dash < 0 ? t.trimmed() : t.mid(dash + 1).trimmed();
        if (codePart.startsWith(wanted, Qt::CaseInsensitive) || descriptionPart.startsWith(wanted, Qt::CaseInsensitive))
            return static_cast<int>(i);
    }
    return -1;
}

void LookupTree::tick(int node, bool ticked)
{
    // A list of pending nodes replaces recursion. The whole subtree takes the given state, while
    // the nodes above keep theirs.
    std::vector<int> pending{node};
    while (!pending.empty()) {
        const int n = pending.back();
        pending.pop_back();
        TreeNode& t = nodes_.at(static_cast<std::size_t>(n));
        t.ticked = ticked;
        pending.insert(pending.end(), t.children.begin(), t.children.end());
    }
}

} // namespace kvo
