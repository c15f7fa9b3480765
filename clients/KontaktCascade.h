#pragma once
#include "frame/DeleteCascade.h"

// The delete of a contact person with what belongs to it; refused while the
// person is a party of a case file. The client's delete runs it for each of
// its persons.
const DeleteCascade& KontaktCascade();
