#include "session/CompareTree.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// A handle is a serial number above the node's place in the pool; 2^28 places are more nodes
// than memory holds.
constexpr int kPoolIndexBits = 28;
constexpr quint64 kPoolIndexMask = (quint64(1) << kPoolIndexBits) - 1;

// Siblings up to this many are walked; more get a table.
constexpr size_t kWalkedChildren = 8;
constexpr size_t kSmallestTable = 16;

bool IsAscii(char16_t c)
{
    return c < 0x80;
}

// IDs are mostly ASCII, where only A to Z fold; such an ID folds without the Unicode tables.
char16_t FoldedAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c;
}

// Four UTF-16 units at a time.
constexpr quint64 kNonAsciiBits = 0xFF80FF80FF80FF80ULL;

// A to Z of four ASCII units to lower case: adding to a unit below 0x80 carries into no other.
quint64 FoldedAsciiWord(quint64 AWord)
{
    const quint64 fromA = AWord + 0x003F003F003F003FULL;
    const quint64 pastZ = AWord + 0x0025002500250025ULL;
    return AWord | ((fromA & ~pastZ & 0x0080008000800080ULL) >> 2);
}

// One step of the hash, for a word or a single unit.
quint64 Mixed(quint64 AHash, quint64 AValue)
{
    const quint64 hash = (AHash ^ AValue) * 0x9E3779B97F4A7C15ULL;
    return hash ^ (hash >> 29);
}

// The hash of text that is case-folded already.
size_t PlainHash(QStringView AText)
{
    const char16_t* const text = AText.utf16();
    quint64 hash = 0;
    qsizetype index = 0;
    for (; index + 4 <= AText.size(); index += 4) {
        quint64 word;
        std::memcpy(&word, text + index, sizeof(word));
        hash = Mixed(hash, word);
    }
    for (; index < AText.size(); ++index)
        hash = Mixed(hash, text[index]);
    return size_t(hash);
}

// The hash of the case-folded form, which twins share: the steps of PlainHash over the
// folded text.
size_t FoldedHash(QStringView AID)
{
    const char16_t* const text = AID.utf16();
    quint64 hash = 0;
    qsizetype index = 0;
    for (; index + 4 <= AID.size(); index += 4) {
        quint64 word;
        std::memcpy(&word, text + index, sizeof(word));
        if (word & kNonAsciiBits)
            return PlainHash(AID.toString().toCaseFolded());
        hash = Mixed(hash, FoldedAsciiWord(word));
    }
    for (; index < AID.size(); ++index) {
        if (!IsAscii(text[index]))
            return PlainHash(AID.toString().toCaseFolded());
        hash = Mixed(hash, FoldedAscii(text[index]));
    }
    return size_t(hash);
}

// The high bits of a multiplied hash pick the slot: they depend on every bit of the hash.
size_t HomeSlot(size_t AHash, size_t ATableSize)
{
    return size_t((quint64(AHash) * 0x9E3779B97F4A7C15ULL) >> (64 - std::countr_zero(ATableSize)));
}

void Place(std::vector<TCompareNode*>& ATable, TCompareNode* ANode, size_t AHash)
{
    const size_t mask = ATable.size() - 1;
    size_t slot = HomeSlot(AHash, ATable.size());
    while (ATable[slot])
        slot = (slot + 1) & mask;
    ATable[slot] = ANode;
}

// Stores a text in a node's field: a given string is shared; a view is copied only when the
// node holds no equal text yet.
void Store(QString& ATarget, const TNodeText& AText, const TTreeData& AData)
{
    if (const QString* text = AText.String()) {
        ATarget = *text;
        return;
    }
    const QStringView view = AText.View();
    if (ATarget == view)
        return;
    for (const QString& caption : AData.Caption) {
        if (caption == view) {
            ATarget = caption;
            return;
        }
    }
    ATarget = AData.ID == view ? AData.ID : view.toString();
}

} // namespace

int TCompareNode::Level() const
{
    int level = -1;
    for (const TCompareNode* node = FParent; node; node = node->FParent)
        ++level;
    return level;
}

TCompareTree::TCompareTree() : FRoot(std::make_unique<TCompareNode>()) {}

bool TCompareTree::SameID(QStringView A, QStringView B)
{
    const char16_t* const a = A.utf16();
    const char16_t* const b = B.utf16();
    const qsizetype common = std::min(A.size(), B.size());
    // Twins are mostly spelled alike. Equal units fold alike, but a surrogate pair folds as
    // one.
    qsizetype same = 0;
    while (same < common && a[same] == b[same])
        ++same;
    if (same > 0 && QChar::isHighSurrogate(a[same - 1]))
        --same;
    for (qsizetype index = same; index < common; ++index) {
        if (!IsAscii(a[index]) || !IsAscii(b[index]))
            return A.sliced(index).toString().toCaseFolded() == B.sliced(index).toString().toCaseFolded();
        if (FoldedAscii(a[index]) != FoldedAscii(b[index]))
            return false;
    }
    // After a start that matched, any further character folds to at least one more.
    return A.size() == B.size();
}

TCompareNode* TCompareTree::Node(TNodeHandle AHandle) const
{
    if (!AHandle)
        return nullptr;
    const quint64 index = AHandle & kPoolIndexMask;
    const quint64 block = index / kBlockSize;
    if (block >= FBlocks.size())
        return nullptr;
    TCompareNode* node = &FBlocks[size_t(block)][index % kBlockSize];
    return node->FHandle == AHandle ? node : nullptr;
}

TCompareTree::~TCompareTree() = default;

TCompareNode* TCompareTree::FindOrAddNode(TCompareNode* AParent, TNodeText ACaption, int APositionHint,
                                          TNodeType AKind, TNodeText AID, int ASide)
{
    const TNodeText& id = AID.IsEmpty() ? ACaption : AID;
    const size_t hash = FoldedHash(id.View());
    TCompareNode* node = FirstTwin(AParent, id.View(), hash, [APositionHint](const TCompareNode* twin) {
        return twin->FIndex >= APositionHint;
    });
    if (!node) {
        const int index =
            APositionHint < 0 ? AParent->ChildCount() : std::min(APositionHint + 1, AParent->ChildCount());
        node = Insert(AParent, index, hash);
    }
    TTreeData& data = node->Data;
    Store(data.Caption[ASide], ACaption, data);
    Store(data.ID, id, data);
    data.NodeType = AKind;
    data.IsEqual = true;
    if (IsSectionRoot(AKind))
        data.Caption.fill(data.Caption[ASide]);
    return node;
}

void TCompareTree::ReserveChildren(TCompareNode* AParent, int ACount)
{
    const size_t count = AParent->FChildren.size() + size_t(ACount);
    AParent->FChildren.reserve(count);
    if (count > kWalkedChildren && AParent->FChildTable.size() < 2 * count)
        RebuildTable(AParent, count);
}

TCompareNode* TCompareTree::FindChild(const TCompareNode* AParent, QStringView AID, TNodeType AKind)
{
    return FirstTwin(AParent, AID, FoldedHash(AID),
                     [AKind](const TCompareNode* twin) { return twin->Data.NodeType == AKind; });
}

template <class Accept>
TCompareNode* TCompareTree::FirstTwin(const TCompareNode* AParent, QStringView AID, size_t AIDHash,
                                      Accept AAccept)
{
    const auto matches = [&](const TCompareNode* child) {
        return child->FIDHash == AIDHash && AAccept(child) && SameID(child->Data.ID, AID);
    };
    const std::vector<TCompareNode*>& table = AParent->FChildTable;
    if (table.empty()) {
        const auto match = std::find_if(AParent->FChildren.begin(), AParent->FChildren.end(), matches);
        return match != AParent->FChildren.end() ? *match : nullptr;
    }
    // Twins sit in the table in no particular order.
    TCompareNode* first = nullptr;
    const size_t mask = table.size() - 1;
    for (size_t slot = HomeSlot(AIDHash, table.size()); table[slot]; slot = (slot + 1) & mask) {
        TCompareNode* child = table[slot];
        if ((!first || child->FIndex < first->FIndex) && matches(child))
            first = child;
    }
    return first;
}

void TCompareTree::AddToTable(TCompareNode* AParent, TCompareNode* AChild)
{
    std::vector<TCompareNode*>& table = AParent->FChildTable;
    const size_t count = AParent->FChildren.size();
    if (table.empty() && count <= kWalkedChildren)
        return;
    if (table.size() < 2 * count) {
        RebuildTable(AParent, count);
        return;
    }
    Place(table, AChild, AChild->FIDHash);
}

void TCompareTree::RemoveFromTable(TCompareNode* AParent, const TCompareNode* AChild)
{
    std::vector<TCompareNode*>& table = AParent->FChildTable;
    if (table.empty())
        return;
    const size_t mask = table.size() - 1;
    size_t hole = HomeSlot(AChild->FIDHash, table.size());
    while (table[hole] != AChild)
        hole = (hole + 1) & mask;
    // Later members of the run move up into the hole unless that would put them before the
    // slot their hash names, so that no probe stops short of them.
    for (size_t slot = (hole + 1) & mask; table[slot]; slot = (slot + 1) & mask) {
        const size_t home = HomeSlot(table[slot]->FIDHash, table.size());
        const bool homeInRun = hole <= slot ? hole < home && home <= slot : hole < home || home <= slot;
        if (homeInRun)
            continue;
        table[hole] = table[slot];
        hole = slot;
    }
    table[hole] = nullptr;
}

void TCompareTree::RebuildTable(TCompareNode* AParent, size_t ACount)
{
    std::vector<TCompareNode*>& table = AParent->FChildTable;
    table.assign(std::bit_ceil(std::max(2 * ACount, kSmallestTable)), nullptr);
    for (TCompareNode* child : AParent->FChildren)
        Place(table, child, child->FIDHash);
}

TCompareNode* TCompareTree::Insert(TCompareNode* AParent, int AIndex, size_t AIDHash)
{
    TCompareNode* node = NewNode();
    node->FHandle = (++FLastSerial << kPoolIndexBits) | node->FPoolIndex;
    node->FParent = AParent;
    node->FIDHash = AIDHash;
    AParent->FChildren.insert(AParent->FChildren.begin() + AIndex, node);
    Renumber(AParent, AIndex);
    AddToTable(AParent, node);
    ++FCount;
    return node;
}

void TCompareTree::DeleteNode(TCompareNode* ANode)
{
    TCompareNode* parent = ANode->FParent;
    RemoveFromTable(parent, ANode);
    const int index = ANode->FIndex;
    parent->FChildren.erase(parent->FChildren.begin() + index);
    Renumber(parent, index);
    Release(ANode);
}

TCompareNode* TCompareTree::NewNode()
{
    if (!FReleased.empty()) {
        TCompareNode* node = FReleased.back();
        FReleased.pop_back();
        return node;
    }
    if (FBlockUsed == kBlockSize) {
        FBlocks.push_back(std::make_unique<TCompareNode[]>(kBlockSize));
        FBlockUsed = 0;
    }
    TCompareNode* node = &FBlocks.back()[FBlockUsed];
    node->FPoolIndex = quint32((FBlocks.size() - 1) * kBlockSize + size_t(FBlockUsed));
    ++FBlockUsed;
    return node;
}

void TCompareTree::Release(TCompareNode* ANode)
{
    for (TCompareNode* child : ANode->FChildren)
        Release(child);
    // Emptied now, so that a released node holds no texts and no project objects.
    ANode->Data = TTreeData();
    ANode->Expanded = false;
    ANode->FHandle = 0;
    ANode->FParent = nullptr;
    ANode->FIndex = 0;
    ANode->FIDHash = 0;
    ANode->FChildren.clear();
    ANode->FChildTable = std::vector<TCompareNode*>();
    FReleased.push_back(ANode);
    --FCount;
}

void TCompareTree::Clear()
{
    FRoot->FChildren.clear();
    FRoot->FChildTable = std::vector<TCompareNode*>();
    FReleased.clear();
    FBlocks.clear();
    FBlockUsed = kBlockSize;
    FCount = 0;
}

void TCompareTree::Renumber(TCompareNode* AParent, int AFrom)
{
    for (int index = AFrom; index < AParent->ChildCount(); ++index)
        AParent->FChildren[size_t(index)]->FIndex = index;
}

TCompareNode* TCompareTree::Next(const TCompareNode* ANode) const
{
    if (TCompareNode* child = ANode->FirstChild())
        return child;
    return NextSkippingChildren(ANode);
}

TCompareNode* TCompareTree::NextSkippingChildren(const TCompareNode* ANode) const
{
    for (const TCompareNode* node = ANode; node && node != FRoot.get(); node = node->FParent) {
        const TCompareNode* parent = node->FParent;
        if (node->FIndex + 1 < parent->ChildCount())
            return parent->Child(node->FIndex + 1);
    }
    return nullptr;
}

TCompareNode* TCompareTree::Last() const
{
    TCompareNode* node = FRoot->LastChild();
    while (node && node->LastChild())
        node = node->LastChild();
    return node;
}

TCompareNode* TCompareTree::Previous(const TCompareNode* ANode) const
{
    TCompareNode* parent = ANode->FParent;
    if (ANode->FIndex == 0)
        return parent == FRoot.get() ? nullptr : parent;
    TCompareNode* node = parent->Child(ANode->FIndex - 1);
    while (node->LastChild())
        node = node->LastChild();
    return node;
}

void TCompareTree::SortAll(const std::function<bool(const TCompareNode&, const TCompareNode&)>& ALess)
{
    std::vector<TCompareNode*> parents{FRoot.get()};
    while (!parents.empty()) {
        TCompareNode* parent = parents.back();
        parents.pop_back();
        const auto less = [&ALess](const TCompareNode* a, const TCompareNode* b) {
            return ALess(*a, *b);
        };
        // Siblings mostly come in order already, from a sorted listing or an earlier sort.
        if (!std::is_sorted(parent->FChildren.begin(), parent->FChildren.end(), less)) {
            std::stable_sort(parent->FChildren.begin(), parent->FChildren.end(), less);
            Renumber(parent, 0);
        }
        for (TCompareNode* child : parent->FChildren) {
            if (!child->FChildren.empty())
                parents.push_back(child);
        }
    }
}
