#include "../ui/GuiTestHelpers.h"
