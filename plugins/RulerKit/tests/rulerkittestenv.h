#pragma once

#include "scenetestenv.h"

#include <QVariant>

// The scene fixture with a fresh user profile per test.
namespace rulerkittest {

class PanelTest : public scenetest::SceneTest
{
protected:
    void SetUp() override;
};

void freshProfile();
QVariant groupValue(const QString& key);
void setGroupValue(const QString& key, const QVariant& value);

} // namespace rulerkittest
