#pragma once

#include "load_findings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace varnix {

// How the window names what findings refer to.
struct FindingNames {
    // The name of the control that shows a list or a flag setting ("Traffic Information Range").
    std::function<QString(const SettingRow&)> label;
    // The name of the automatic device identity ("Automatic").
    QString automatic;
};

// One sentence per finding, in the findings' order.
QStringList findingLines(const std::vector<Finding>& findings, const FindingNames& names);

// The text of the box that a load shows for findings in fileName: how the file's texts were read,
// if that needs saying, as a paragraph of its own; then a heading, at most twelve of the other
// findings' lines and how many more there are.
QString loadFindingsText(const QString& fileName, const std::vector<Finding>& findings,
                         const FindingNames& names);

} // namespace varnix
