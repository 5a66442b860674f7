#pragma once

#include "mvprogramstepdriver.h"

namespace gridsheettest {
class MeasureManipulator;
}

// A test-only tool plug-in that registers a measurement tool of its own and uses the report tool
// in the running program as a user would: it opens the measurement table, measures twice,
// exports the table through the save dialog and asks for a screenshot. The steps' outcome goes
// to the file named by GRIDSHEET_DRIVER_LOG.
class GridSheetDriver : public MvProgramStepDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    GridSheetDriver();

private:
    void buildSteps() override;

    gridsheettest::MeasureManipulator* m_tool = nullptr;
};
