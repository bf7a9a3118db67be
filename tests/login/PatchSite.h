#pragma once

#include "common/base/File.h"
#include "tests/support/Environment.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/PatchWriter.h"
#include "tools/standin/PatchServer.h"

#include <gmock/gmock.h>

/// An install folder at version 1, and a patch server.
class PatchSite : public testing::Test
{
protected:
    PatchSite() { m_install.Write("versioninfo.dat", "1l"); }

    void Publish(uint32_t version, const std::vector<sample::PatchedFile>& files) const
    {
        for (const auto& [name, contents] : sample::WritePatchSite(version, files))
            m_site.Write(name, contents);
    }

    /// One way for the server to answer for a file: a fault, or a script in its place.
    struct Answer
    {
        const char* what;
        standin::CPatchServer::Fault fault = standin::CPatchServer::Fault::None;
        standin::CPatchServer::Script script = {};
    };

    void Serve(const std::string& file, const Answer& answer)
    {
        m_patchServer.SetFault(file, answer.fault);
        m_patchServer.SetScript(file, answer.script);
    }

    std::string Installed(std::string_view name) const
    {
        return std::string(AsText(ReadWholeFile(m_install.Path(name)).value_or(ToBytes("(missing)"))));
    }

    test::CTempFolder m_install;
    test::CTempFolder m_site;
    standin::CPatchServer m_patchServer{test::LoopbackAddress(), m_site.Path()};
};
