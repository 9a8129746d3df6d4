#include "support/ProgramFixture.h"

#include "base/TProgramOptions.h"
#include "data/TdmData.h"

ProgramFixture::ProgramFixture(bool upgradeSchema)
    : m_options(std::make_unique<TProgramOptions>()) {
    options = m_options.get();
    try {
        m_data = std::make_unique<TdmData>();
        dmData = m_data.get();
        if (upgradeSchema)
            dmData->UpgradeSchema();
    } catch (...) {
        dmData = nullptr;
        options = nullptr;
        throw;
    }
}

ProgramFixture::~ProgramFixture() {
    dmData = nullptr;
    options = nullptr;
}
