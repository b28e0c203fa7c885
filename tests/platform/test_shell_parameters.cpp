// One argument through a program start's parameter text: quoted where it
// must be, and split back whole, without a shell.
#include "platform/QtServices.h"
#include "platform/SysUtils.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellParameters, OneArgumentComesBackWhole)
{
    // Quotes stand alone, at the end, in a row and inside a text, because they are what the
    // quoting itself uses. The last case holds signs a shell would act on; here they must come
    // through as plain characters.
    const QString cases[] = {
        QStringLiteral("a.rtf"),
        QStringLiteral("/home/u/Мои документы/a b.rtf"),
        QStringLiteral("say \"hi\" now"),
        QStringLiteral("\""),
        QStringLiteral("ends with \""),
        QStringLiteral("\"\"\""),
        QStringLiteral(" "),
        QStringLiteral("tab\there"),
        QStringLiteral("$(rm -rf x); `y` & z | w"),
    };
    for (const QString &argument : cases) {
        EXPECT_EQ(plat::SplitParameters(plat::ShellParameter(argument)), QStringList{argument}) << argument.toStdString();
        // The tool does not exist, yet the plan is still made, so the arguments can be checked
        // without starting anything.
        EXPECT_EQ(plat::PlanShellExecute(QStringLiteral("/no/such/tool"), plat::ShellParameter(argument), QString())
                      .arguments,
                  QStringList{argument})
            << argument.toStdString();
    }
    EXPECT_EQ(plat::ShellParameter("/home/u/a.rtf"), "/home/u/a.rtf") << "a plain argument stands as it is";
    // An empty argument is not kept as an empty one: it disappears from the list.
    EXPECT_TRUE(plat::SplitParameters(plat::ShellParameter(QString())).isEmpty());
}

} // namespace
