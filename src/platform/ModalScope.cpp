#include "platform/ModalScope.h"

namespace {
int openModals = 0;
}

ModalScope::ModalScope() {
    ++openModals;
}

ModalScope::~ModalScope() {
    --openModals;
}

int ModalScope::OpenCount() {
    return openModals;
}
