#!/usr/bin/env python3
"""The layer check on a small tree: each kind of upward edge is found, and what points down or is
listed as a known cycle passes."""

import tempfile
import unittest
from pathlib import Path

from check_layer_edges import check

DOCUMENT = """# Layers

## The layers

| Layer | Holds | Uses |
|---|---|---|
| `low/base/` | The ground. | |
| `low/` | The bottom. | `low/base/` |
| `left/`, `right/` | Side by side. | `low/` |
| `top/` | The top. | `left/`, `right/` |
| `tests/` | Tests. | any |

## Known cycles

| File | Names | Why |
|---|---|---|
| `low/Holder.h` | `Top` | A holder of the top. |
"""

FILES = {
    "low/Holder.h": "class Top;\nclass Holder {};\n",
    "low/Other.h": "class Top;\n",
    "low/CMakeLists.txt": "tarnix_layer(tarnix_low DEPS tarnix_low_base PkgConfig::SDL2)\n",
    "low/Uses.cpp": '#include "low/base/Ground.h"\n',
    "low/base/Ground.h": '#include "low/Holder.h"\nclass Ground {};\n',
    "low/base/CMakeLists.txt": "tarnix_layer(tarnix_low_base DEPS tarnix_low)\n",
    "left/Left.h": '#include "low/Holder.h"\n#include "right/Right.h"\nclass Left {};\n',
    "left/Loose.cpp": '#include "Left.h"\n',
    "left/CMakeLists.txt": "tarnix_layer(tarnix_left DEPS tarnix_low)\ntarnix_layer(tarnix_left_extra DEPS tarnix_top)\n",
    "right/Right.h": "class Left;\nclass Right : public Base {};\n",
    "right/CMakeLists.txt": "tarnix_layer(tarnix_right DEPS tarnix_low)\ntarget_link_libraries(tarnix_right PUBLIC tarnix_left)\n",
    "top/Top.h": '#include "left/Left.h"\n#include "low/Holder.h"\n#include <SDL.h>\nclass Top {};\n',
    "top/CMakeLists.txt": "tarnix_layer(tarnix_top DEPS tarnix_left tarnix_right tarnix_low)\n",
    "tests/any_test.cpp": '#include "top/Top.h"\n',
}


class CheckLayerEdgesTest(unittest.TestCase):
    def test_every_kind_of_upward_edge_is_found_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as directory:
            root = Path(directory)
            (root / "docs").mkdir()
            (root / "docs" / "ARCHITECTURE.md").write_text(DOCUMENT)
            for name, text in FILES.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text)
            self.assertEqual(
                sorted(check(root)),
                sorted([
                    'left/Left.h: includes "right/Right.h" from right/, which is not below left/',
                    'left/Loose.cpp: include "Left.h" by its path from the project root',
                    'low/base/Ground.h: includes "low/Holder.h" from low/, which is not below low/base/',
                    "low/base/CMakeLists.txt: tarnix_low_base links tarnix_low of low/, which is not below low/base/",
                    "low/Other.h: declares Top of top/, which is not below low/",
                    "right/Right.h: declares Left of left/, which is not below right/",
                    "left/CMakeLists.txt: tarnix_left_extra links tarnix_top of top/, which is not below left/",
                    "right/CMakeLists.txt: tarnix_right links tarnix_left of left/, which is not below right/",
                ]),
            )


if __name__ == "__main__":
    unittest.main()
