#pragma once

// A fixture whose tests see a fresh, private $XDG_CONFIG_HOME (and so a registry of their own).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class TempConfigHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home = std::filesystem::temp_directory_path() / ("confighome-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_home);
        setenv("XDG_CONFIG_HOME", m_home.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(m_home); }
    std::filesystem::path m_home;
};
