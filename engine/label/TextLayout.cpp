#include "engine/label/TextLayout.h"

#include <cstdint>

namespace engine {

namespace {

enum class PieceKind { Spaces, Word };

struct Piece {
    PieceKind kind;
    std::string_view text;
};

// The code point at the start of text and its byte length; broken sequences count as one byte.
std::pair<uint32_t, int> decode(std::string_view text)
{
    auto lead = static_cast<unsigned char>(text[0]);
    int length = utf8SequenceLength(lead);
    if (length == 1 || static_cast<size_t>(length) > text.size())
        return {lead, 1};
    uint32_t code = lead & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return {lead, 1};
        code = (code << 6) | (next & 0x3F);
    }
    return {code, length};
}

// Scripts written without spaces: CJK ideographs, kana, fullwidth forms and their punctuation.
bool breaksAnywhere(uint32_t code)
{
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

// Marks that never start a line: they stay with the character before them.
bool closesText(uint32_t code)
{
    switch (code) {
    case 0x3001: case 0x3002: case 0x300D: case 0x300F: case 0x3011: case 0x30FC:
    case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F:
    case 0x309B: case 0x309C: case 0x30FB: case 0x3063: case 0x30C3:
        return true;
    default:
        return false;
    }
}

// Runs of spaces, words, and single characters of scripts that break anywhere.
std::vector<Piece> splitPieces(std::string_view line)
{
    std::vector<Piece> pieces;
    size_t i = 0;
    while (i < line.size()) {
        size_t start = i;
        if (line[i] == ' ') {
            while (i < line.size() && line[i] == ' ')
                ++i;
            pieces.push_back({PieceKind::Spaces, line.substr(start, i - start)});
            continue;
        }
        auto [code, length] = decode(line.substr(i));
        i += length;
        if (!breaksAnywhere(code)) {
            while (i < line.size() && line[i] != ' ') {
                auto [nextCode, nextLength] = decode(line.substr(i));
                if (breaksAnywhere(nextCode) && !closesText(nextCode))
                    break;
                i += nextLength;
            }
        }
        while (i < line.size()) {
            auto [nextCode, nextLength] = decode(line.substr(i));
            if (!closesText(nextCode))
                break;
            i += nextLength;
        }
        pieces.push_back({PieceKind::Word, line.substr(start, i - start)});
    }
    return pieces;
}

// Breaks one paragraph (text without "\n") into lines no wider than maxWidth.
void wrapParagraph(std::string_view paragraph, int maxWidth, const TextMeasure& measure,
                   std::vector<std::string>& lines)
{
    std::string line;
    std::string_view pendingSpaces;
    bool wrapped = false;
    for (const Piece& piece : splitPieces(paragraph)) {
        if (piece.kind == PieceKind::Spaces) {
            // Spaces at the head of a wrapped line are dropped; those opening the paragraph stay.
            if (!line.empty() || !wrapped)
                pendingSpaces = piece.text;
            continue;
        }
        std::string candidate = line;
        candidate.append(pendingSpaces).append(piece.text);
        if (measure(candidate) <= maxWidth) {
            line = std::move(candidate);
            pendingSpaces = {};
            continue;
        }
        if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
            wrapped = true;
        }
        pendingSpaces = {};
        if (measure(piece.text) <= maxWidth) {
            line = piece.text;
            continue;
        }
        // A word wider than a whole line fills lines character by character.
        std::string_view word = piece.text;
        while (!word.empty()) {
            int length = decode(word).second;
            std::string next = line;
            next.append(word.substr(0, length));
            if (!line.empty() && measure(next) > maxWidth) {
                lines.push_back(std::move(line));
                line.clear();
                wrapped = true;
                continue;
            }
            line = std::move(next);
            word.remove_prefix(length);
        }
    }
    lines.push_back(std::move(line));
}

}  // namespace

int utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

std::vector<std::string> layOutLines(std::string_view text, int maxWidth, const TextMeasure& measure)
{
    std::vector<std::string> lines;
    while (true) {
        size_t end = text.find('\n');
        std::string_view paragraph = text.substr(0, end);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        if (maxWidth > 0)
            wrapParagraph(paragraph, maxWidth, measure, lines);
        else
            lines.emplace_back(paragraph);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace engine
