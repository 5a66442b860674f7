#pragma once

// Tests that ask questions: the application profile "HostBridge" lives in a fresh folder, and
// scripted answers left over are dropped.
#include "afxwin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

class ProfileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("kitprofile_" + std::to_string(getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
        AfxWinInit(nullptr, nullptr, nullptr, 0);
        app().SetRegistryKey("HostBridge");
    }
    void TearDown() override
    {
        mfcUserClear();
        std::filesystem::remove_all(m_folder);
    }
    static CWinApp& app() { return *AfxGetApp(); }

    std::filesystem::path m_folder;
};
