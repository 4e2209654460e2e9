#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tools::art {

// One picture of a sprite sheet: the frame name the game asks for and its SVG source.
struct FrameSource {
    std::string name;
    std::string source;
};

struct ManifestSheet {
    // File name without extension, e.g. "theme01-0".
    std::string name;
    // Frames in name order.
    std::vector<FrameSource> frames;
    // Cut fully transparent margins off every frame (the sheet then records the untrimmed size).
    bool trim = true;
    // The sheet that takes the frames this one cannot hold; empty when an overflow is an error.
    std::string overflow;
};

// A picture the game loads as an image file rather than a sheet frame.
struct ManifestImage {
    // Resource name, e.g. "help01.png".
    std::string path;
    std::string source;
    // Themes whose directories receive the picture, once per screen class at its density.
    std::vector<int> themes;
    // When no themes are named: one picture in the resource root, drawn at this scale.
    int rootScale = 0;
};

// What `tarnix-art build` makes. Sources are relative to the manifest's folder.
struct Manifest {
    std::vector<ManifestSheet> sheets;
    std::vector<ManifestImage> images;
};

// Reads a manifest, a property list of this shape:
//
//   <dict>
//     <key>sheets</key>
//     <array>
//       <dict>
//         <key>name</key>     <string>theme01-0</string>
//         <key>overflow</key> <string>theme01-1</string>  optional: a sheet declared after this one
//         <key>trim</key>     <false/>                     optional, trimmed unless false
//         <key>frames</key>
//         <dict> <key>b02000.png</key> <string>pb/b02000.svg</string> ... </dict>
//       </dict>
//     </array>
//     <key>images</key>                                     optional
//     <array>
//       <dict>
//         <key>path</key>   <string>help01.png</string>
//         <key>source</key> <string>help/help01.svg</string>
//         <key>themes</key> <array> <string>0</string> ... </array>   640x960/NN at 2x, 320x480/NN at 1x
//           (one path may come again from another source for other themes)
//           or
//         <key>scale</key>  <string>2</string>                       the resource root at that scale
//       </dict>
//     </array>
//   </dict>
//
// Source paths come back joined to the manifest's folder. nullopt with the reason in `error`
// when the file is missing or malformed, a name repeats, or an overflow sheet is unknown or
// declared before the sheet that spills into it.
std::optional<Manifest> readManifest(const std::string& path, std::string& error);

}  // namespace tools::art
