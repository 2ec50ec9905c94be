// A model header that includes a widgets header: the layer check must refuse it.
#pragma once

#include <QString>
#include <QWidget>
