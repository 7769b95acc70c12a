// The program's shared headers plus the test frameworks, compiled once for all test programs.
#pragma once

#include "pch/pch.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
