// Mapping Qt keys to virtual-key codes.
#include "platform/VirtualKeys.h"

#include <Qt>

namespace platform {

int virtualKey(int qtKey)
{
    switch (qtKey) {
    // Return and the keypad's Enter both give VK_RETURN_KEY, so the game never tells them apart.
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN_KEY;
    case Qt::Key_Escape: return VK_ESCAPE_KEY;
    case Qt::Key_Left: return VK_LEFT_KEY;
    case Qt::Key_Up: return VK_UP_KEY;
    case Qt::Key_Right: return VK_RIGHT_KEY;
    case Qt::Key_Down: return VK_DOWN_KEY;
    default: break;
    }
    // Qt numbers these key runs contiguously, so offsets carry over: Key_C gives 'A' + 2, the code
    // of 'C', and Key_F3 gives 112 + 2 = 114.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    return 0;
}

} // namespace platform
