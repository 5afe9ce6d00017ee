// Key codes as the game counts them: the desktop's virtual-key numbers.
#pragma once

namespace platform {

enum VirtualKey : int {
    VK_RETURN_KEY = 13,
    VK_ESCAPE_KEY = 27,
    VK_LEFT_KEY = 37,
    VK_UP_KEY = 38,
    VK_RIGHT_KEY = 39,
    VK_DOWN_KEY = 40,
};

// The virtual-key code of a Qt key (Qt::Key), or 0 for keys the game never looks at.
int virtualKey(int qtKey);

} // namespace platform
