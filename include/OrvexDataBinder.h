#pragma once

// Everything a host of the library uses: the base layer, every element class
// of the configuration document and the document reader.

#include <VANTEL/Exceptions.h>
#include <VANTEL/IVTObject.h>
#include <VANTEL/Logger.h>

#include <orvex/AllElements.h>

#include <OrvexDB.h>
#include <orvex/Documents.h>
#include <orvex/Reflection.h>
#include <orvex/Version.h>
