#pragma once

// Everything a host of the library uses: the base layer, every element class
// of the configuration document and every other public header.

#if __cplusplus < 201703L
#error "OrvexDataBinder needs C++17 or later (-std=c++17)"
#endif

#include <VANTEL/Exceptions.h>
#include <VANTEL/IVTObject.h>
#include <VANTEL/Logger.h>

#include <orvex/AllElements.h>

#include <OrvexDB.h>
#include <orvex/Defaults.h>
#include <orvex/Descriptors.h>
#include <orvex/DocumentCheck.h>
#include <orvex/DocumentEditor.h>
#include <orvex/DocumentEncoding.h>
#include <orvex/Documents.h>
#include <orvex/Element.h>
#include <orvex/Export.h>
#include <orvex/FieldText.h>
#include <orvex/FileReplacement.h>
#include <orvex/Finding.h>
#include <orvex/Paths.h>
#include <orvex/Reflection.h>
#include <orvex/Version.h>
#include <orvex/Walk.h>
#include <orvex/XmlCharacters.h>
