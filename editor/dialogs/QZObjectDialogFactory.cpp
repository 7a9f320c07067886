#include "editor/dialogs/QZObjectDialogFactory.h"
