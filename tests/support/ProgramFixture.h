#pragma once

#include "support/TestProgramFolder.h"

#include <memory>

class TProgramOptions;
class TdmData;

// A fresh program folder with the program-wide `options` and `dmData` made on it
// as at start-up: quorvane.xml with the defaults, the database opened and, unless
// told otherwise, upgraded. Both globals are gone again afterwards.
class ProgramFixture {
public:
    explicit ProgramFixture(bool upgradeSchema = true);
    ~ProgramFixture();
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    const TestProgramFolder& folder() const { return m_folder; }

private:
    TestProgramFolder m_folder;
    std::unique_ptr<TProgramOptions> m_options;
    std::unique_ptr<TdmData> m_data;
};
