// Holds a library's lock as an open window does, until its standard input closes or it is killed.
#include "CalipraKit/Store/LibraryLock.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: library-lock-holder DATA_DIR\n");
        return 2;
    }
    calipra::LibraryLock lock(QString::fromLocal8Bit(argv[1]));
    if (!lock.tryLock()) {
        std::fprintf(stderr, "%s\n", qPrintable(lock.failureReason()));
        return 1;
    }
    std::printf("locked\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
