/*
 * Joins button titles into newline-terminated text; a title that brings it to exactly 255 bytes
 * still fits.
 */
#include "host/jni/AlertButtonText.h"

std::string joinAlertButtonTitles(const std::vector<std::string>& titles)
{
    std::string text;
    for (const std::string& title : titles) {
        if (text.size() + title.size() + 1 > kMaxAlertButtonText)
            break;
        text += title;
        text += '\n';
    }
    return text;
}
