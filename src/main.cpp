#include "app/ProgramEntry.h"
#include "app/TQuorvaneApplication.h"
#include "platform/MessageBoxDialog.h"

int main(int argc, char* argv[]) {
    TQuorvaneApplication app(argc, argv);
    InstallDialogMessageHandler();
    return RunQuorvane();
}
