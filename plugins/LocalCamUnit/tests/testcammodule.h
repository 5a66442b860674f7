#pragma once

#include "localcamtestenv.h"
#include "testcam_control.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <dlfcn.h>

namespace localcamtest {

// The test camera module in the cameras folder the SDK reads, loaded here first so that its setup
// is in place when the driver's Vexcam_Init loads it; taken out again afterwards, so that other
// tests see the synthetic camera alone.
class TestCamModule
{
public:
    TestCamModule() : m_path(tempPath() + QStringLiteral("/cameras/testcam.so")), m_file(QFile::encodeName(m_path))
    {
        QFile::remove(m_path);
        // The SDK loads only modules that no one but their owner can write.
        if (QFile::copy(QStringLiteral(TESTCAM_MODULE_PATH), m_path) &&
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
            m_module = dlopen(file(), RTLD_NOW | RTLD_LOCAL);
        if (m_module)
            TESTCAM_CONTROL(file(), testcamReset)();
    }
    ~TestCamModule()
    {
        if (m_module)
            dlclose(m_module);
        QFile::remove(m_path);
    }
    TestCamModule(const TestCamModule&) = delete;
    TestCamModule& operator=(const TestCamModule&) = delete;

    bool loaded() const { return m_module != nullptr; }
    // Model, serial and sensor of the one camera listed from now on.
    bool setCamera(const char* model, const char* serial, bool colour = true)
    {
        TestcamSetup setup{};
        TESTCAM_CONTROL(file(), testcamGetSetup)(&setup);
        qstrncpy(setup.model, model, sizeof setup.model);
        qstrncpy(setup.serial, serial, sizeof setup.serial);
        setup.colour = colour ? 1 : 0;
        return TESTCAM_CONTROL(file(), testcamSetSetup)(&setup) == 0;
    }

    // The module's controls (TESTCAM_CONTROL) take this path.
    const char* file() const { return m_file.constData(); }

private:
    QString m_path;
    QByteArray m_file;
    void* m_module = nullptr;
};

} // namespace localcamtest
