#pragma once

#include "engine/base/RefPtr.h"
#include "engine/sprites/SpriteFrame.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Frames by name, loaded from sheet files.
//
// A sheet file is an XML property list, the sheet's picture a PNG beside it:
//
//   <dict>
//     <key>texture</key> <string>shared-0.png</string>   (relative to the sheet file's folder)
//     <key>frames</key>
//     <dict>
//       <key>b02000.png</key>
//       <dict>
//         <key>x</key><integer>0</integer>  <key>y</key><integer>0</integer>      rectangle in the PNG,
//         <key>w</key><integer>100</integer> <key>h</key><integer>200</integer>   pixels, from the top-left
//         <key>ox</key><integer>0</integer> <key>oy</key><integer>0</integer>     optional: centre offset of the
//         <key>sw</key><integer>100</integer> <key>sh</key><integer>200</integer> trimmed rectangle (y up) and
//       </dict>                                                                    the untrimmed size
//     </dict>
//   </dict>
//
// A frame whose rectangle does not lie inside the picture is skipped with a log line. A sheet whose
// picture is missing or cannot be decoded still adds its frames, on a plain translucent placeholder,
// so that the sprites made from them keep their sizes and places.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Adds every frame of the sheet; false (logged) when the sheet or its picture is missing or bad
    // (the frames of a bad picture are added on the placeholder).
    bool addSpriteFramesWithFile(const std::string& sheetFile);
    // Decodes the pictures of the sheets side by side (TextureCache::preloadImages), so that adding
    // the sheets afterwards finds them decoded; a sheet that cannot be read is left to addSpriteFramesWithFile.
    void preloadPicturesOfSheets(const std::vector<std::string>& sheetFiles);
    void removeSpriteFramesFromFile(const std::string& sheetFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Null (logged) when no loaded sheet has the frame.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::set<std::string>> framesOfSheet_;
};

}  // namespace engine
