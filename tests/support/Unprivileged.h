#pragma once
// Permission checks that must hold for an ordinary user. Root reads and
// writes past permission bits, and CI runs as root, so there the check runs
// in a forked child that drops to the user "nobody" (groups cleared) after
// giving it the files the check is about; otherwise it runs in this process.
#include <QString>
#include <QStringList>
#include <functional>

namespace plat::test {

// Runs `action` as an ordinary user and returns the message of the layer's
// exception it raises (empty when it raises none). As root, every path in
// `ownedPaths`, with everything below it, is first given to that user so that
// its owner's permission bits are the ones that count. A child that cannot
// drop its rights returns a message that says so (the check then fails).
QString MessageOfUnprivileged(const QStringList &ownedPaths, const std::function<void()> &action);

} // namespace plat::test
