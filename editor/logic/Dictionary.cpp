#include "Dictionary.h"

#include <algorithm>
#include <vector>

namespace editor {

QStringList DictionaryWords(const QString &fileText)
{
    QStringList words;
    QString line;
    int lines = 0;
    const qsizetype n = fileText.size();
    qsizetype i = 0;
    const auto endLine = [&] {
        ++lines;
        if (!line.isEmpty())
            words.append(line);
        line.clear();
    };
    for (; i < n && lines < kDictionaryLineLimit; ++i) {
        const QChar c = fileText[i];
        if (c == QChar(26))
            break;
        if (c == QLatin1Char('\n')) {
            endLine();
        } else if (c == QLatin1Char('\r')) {
            if (i + 1 < n && fileText[i + 1] == QLatin1Char('\n')) {
                ++i;
                endLine();
            } // a lone CR is left out of the line
        } else {
            line.append(c);
        }
    }
    if (lines < kDictionaryLineLimit && !line.isEmpty())
        words.append(line);
    return words;
}

QStringList DictionaryEntries(const QString &fileText)
{
    QStringView text(fileText);
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text = text.left(nul);
    QStringList entries;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        entries.append(text.mid(start, i - start).toString());
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        entries.append(text.mid(start).toString());
    return entries;
}

QString DictionaryFileText(const QStringList &entries)
{
    QString text;
    for (const QString &entry : entries) {
        text += entry;
        text += QLatin1String("\r\n");
    }
    return text;
}

namespace {

// A trie of the words over UTF-16 units, its children kept as sorted runs of
// one flat array so a walk is a binary search per character.
class Trie {
public:
    // Adds a word read forwards or backwards; returns its end node.
    int Add(const QString &word, bool reversed)
    {
        if (build_.empty())
            build_.emplace_back();
        int node = 0;
        const qsizetype n = word.size();
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t c = word[reversed ? n - 1 - k : k].unicode();
            auto &kids = build_[size_t(node)];
            auto it = std::find_if(kids.begin(), kids.end(), [c](const auto &kid) { return kid.first == c; });
            if (it != kids.end()) {
                node = it->second;
                continue;
            }
            const int child = int(build_.size());
            kids.emplace_back(c, child);
            build_.emplace_back();
            node = child;
        }
        return node;
    }

    // Freezes the trie; `ends` marks the nodes where a word ends.
    void Finish(const std::vector<int> &ends)
    {
        const size_t nodes = build_.size();
        first_.assign(nodes + 1, 0);
        terminal_.assign(nodes, -1);
        for (size_t i = 0; i < nodes; ++i) {
            auto &kids = build_[i];
            std::sort(kids.begin(), kids.end());
            first_[i + 1] = first_[i] + int(kids.size());
            for (const auto &kid : kids) {
                chars_.push_back(kid.first);
                nodes_.push_back(kid.second);
            }
        }
        for (size_t t = 0; t < ends.size(); ++t)
            terminal_[size_t(ends[t])] = int(t);
        build_.clear();
    }

    // The child of node for c, or -1.
    int Step(int node, char16_t c) const
    {
        const auto begin = chars_.begin() + first_[size_t(node)];
        const auto end = chars_.begin() + first_[size_t(node) + 1];
        const auto it = std::lower_bound(begin, end, c);
        return (it != end && *it == c) ? nodes_[size_t(it - chars_.begin())] : -1;
    }

    // The index in `ends` of the word ending at node, or -1.
    int Terminal(int node) const { return terminal_[size_t(node)]; }
    bool Empty() const { return first_.size() < 2 || first_[1] == 0; }

private:
    std::vector<std::vector<std::pair<char16_t, int>>> build_;
    std::vector<int> first_;
    std::vector<char16_t> chars_;
    std::vector<int> nodes_;
    std::vector<int> terminal_;
};

// The kind (0-based) of a frame with a character before and one after the
// word, or -1; kind 7 (nothing before, ")" after) is found separately.
int ForwardKind(char16_t before, char16_t after)
{
    if (before == u'(')
        return 8;
    if (before == u'"')
        return after == u'"' ? 6 : -1;
    if (before != u' ')
        return -1;
    switch (after) {
    case u' ': return 0;
    case u'.': return 1;
    case u'?': return 2;
    case u',': return 3;
    case u'!': return 4;
    case u':': return 5;
    case u';': return 9;
    default: return -1;
    }
}

constexpr int kKinds = 10;
constexpr int kCloseKind = 7; // nothing before, ")" after

} // namespace

QList<WordRange> DictionaryWordRanges(const QString &text, const QStringList &words)
{
    // The distinct non-empty words, each with its end node in both tries.
    Trie forward, backward;
    std::vector<int> forwardEnds, backwardEnds;
    std::vector<int> wordSlot(size_t(words.size()), -1); // file word -> distinct word
    std::vector<int> slotLength;
    {
        std::vector<int> slotOfNode;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString &w = words[i];
            if (w.isEmpty())
                continue;
            const int node = forward.Add(w, false);
            if (size_t(node) >= slotOfNode.size())
                slotOfNode.resize(size_t(node) + 1, -1);
            if (slotOfNode[size_t(node)] < 0) {
                slotOfNode[size_t(node)] = int(forwardEnds.size());
                forwardEnds.push_back(node);
                backwardEnds.push_back(backward.Add(w, true));
                slotLength.push_back(int(w.size()));
            }
            wordSlot[size_t(i)] = slotOfNode[size_t(node)];
        }
    }
    QList<WordRange> ranges;
    if (forwardEnds.empty())
        return ranges;
    forward.Finish(forwardEnds);
    backward.Finish(backwardEnds);

    // The padded text P: a space, the text, a space.
    const char16_t *t = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    const qsizetype padded = n + 2;
    const auto at = [t, n](qsizetype p) -> char16_t { return (p == 0 || p == n + 1) ? u' ' : t[p - 1]; };

    // Starts in P of each distinct word's occurrences, by kind, ascending.
    const size_t slotCount = forwardEnds.size();
    std::vector<std::vector<qsizetype>> found(kKinds * slotCount);

    // Kinds with a character before the word: walk the trie from every
    // position that follows one of those characters.
    for (qsizetype s = 1; s < padded; ++s) {
        const char16_t before = at(s - 1);
        if (before != u' ' && before != u'"' && before != u'(')
            continue;
        int node = 0;
        for (qsizetype j = s; j < padded; ++j) {
            node = forward.Step(node, at(j));
            if (node < 0)
                break;
            const int slot = forward.Terminal(node);
            if (slot < 0)
                continue;
            const char16_t after = j + 1 < padded ? at(j + 1) : char16_t(0);
            const int kind = ForwardKind(before, after);
            if (kind >= 0)
                found[size_t(kind) * slotCount + size_t(slot)].push_back(s);
        }
    }
    // Nothing before, ")" after: walk the reversed trie back from every ")".
    for (qsizetype e = 1; e < padded; ++e) {
        if (at(e) != u')')
            continue;
        int node = 0;
        for (qsizetype j = e - 1; j >= 0; --j) {
            node = backward.Step(node, at(j));
            if (node < 0)
                break;
            const int slot = backward.Terminal(node);
            if (slot >= 0)
                found[size_t(kCloseKind) * slotCount + size_t(slot)].push_back(j);
        }
    }

    size_t total = 0;
    for (int kind = 0; kind < kKinds; ++kind)
        for (const int slot : wordSlot)
            if (slot >= 0)
                total += found[size_t(kind) * slotCount + size_t(slot)].size();
    ranges.reserve(qsizetype(total));
    for (int kind = 0; kind < kKinds; ++kind) {
        for (const int slot : wordSlot) {
            if (slot < 0)
                continue;
            const qsizetype length = slotLength[size_t(slot)];
            for (const qsizetype s : found[size_t(kind) * slotCount + size_t(slot)]) {
                const qsizetype from = std::max<qsizetype>(s - 1, 0);
                const qsizetype to = std::min<qsizetype>(s - 1 + length, n);
                if (to > from)
                    ranges.append({int(from), int(to - from)});
            }
        }
    }
    return ranges;
}

QList<WordRange> CoveredRanges(QList<WordRange> ranges)
{
    std::sort(ranges.begin(), ranges.end(),
              [](const WordRange &a, const WordRange &b) { return a.start < b.start; });
    QList<WordRange> merged;
    for (const WordRange &r : ranges) {
        if (!merged.isEmpty() && r.start <= merged.last().start + merged.last().length) {
            WordRange &last = merged.last();
            last.length = std::max(last.length, r.start + r.length - last.start);
        } else {
            merged.append(r);
        }
    }
    return merged;
}

} // namespace editor
