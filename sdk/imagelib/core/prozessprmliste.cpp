#include "prozessprmliste.h"

ProzessPrmListe::~ProzessPrmListe() = default;
