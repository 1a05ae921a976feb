// The request that lets the user pick one clause of the linked specification in the Zel
// Annotator and gives the caller the clause's annotation record. Callers check the annotator and
// the specification first.
#pragma once

namespace zellink {

class Annotation;

// True when the user chose a clause whose record has a display text; chosen then holds it. On
// false chosen may have been overwritten already (a clause without display text). Only an empty
// clause is reported (an error alert); every other refusal is quiet.
bool RunSelectAnnotation(Annotation& chosen);

}  // namespace zellink
