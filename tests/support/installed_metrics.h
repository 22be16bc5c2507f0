#pragma once
// For its lifetime, Pango metrics installed as the program installs them at start: the checks
// and the gauges measure printed text with them.

#include <memory>

#include "print/pango_metrics.h"

namespace kwtest {

class InstalledMetrics {
public:
    InstalledMetrics() : metrics_(kw::PangoTextMetrics::Create(nullptr)) {
        kw::InstallTextMetrics(metrics_.get());
    }
    ~InstalledMetrics() { kw::InstallTextMetrics(nullptr); }
    InstalledMetrics(const InstalledMetrics&) = delete;
    InstalledMetrics& operator=(const InstalledMetrics&) = delete;
    bool Ok() const { return metrics_ != nullptr; }

private:
    std::unique_ptr<kw::PangoTextMetrics> metrics_;
};

}  // namespace kwtest
