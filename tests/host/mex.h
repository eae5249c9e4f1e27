/* The part of the MEX and MX interface that scopegate uses, declared with the names, types and
   signatures of MATLAB's and Octave's headers, so the module compiles against this host unchanged.
 */
#ifndef SCOPEGATE_TESTHOST_MEX_H
#define SCOPEGATE_TESTHOST_MEX_H

#include <stddef.h>
#ifndef __cplusplus
#include <stdbool.h>
#include <stdint.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct mxArray_tag mxArray;

typedef size_t mwSize;
typedef size_t mwIndex;

/* MATLAB's numbering: a module may store or compare these values. */
typedef enum {
    mxUNKNOWN_CLASS = 0,
    mxCELL_CLASS,
    mxSTRUCT_CLASS,
    mxLOGICAL_CLASS,
    mxCHAR_CLASS,
    mxVOID_CLASS,
    mxDOUBLE_CLASS,
    mxSINGLE_CLASS,
    mxINT8_CLASS,
    mxUINT8_CLASS,
    mxINT16_CLASS,
    mxUINT16_CLASS,
    mxINT32_CLASS,
    mxUINT32_CLASS,
    mxINT64_CLASS,
    mxUINT64_CLASS,
    mxFUNCTION_CLASS
} mxClassID;

typedef enum { mxREAL = 0, mxCOMPLEX } mxComplexity;

typedef bool mxLogical;
#ifdef __cplusplus
typedef char16_t mxChar;
#else
typedef uint16_t mxChar;
#endif

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

int mexAtExit(void (*exitFunction)(void));
void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...);
void mexErrMsgTxt(const char* message);
int mexPrintf(const char* format, ...);
void mexWarnMsgIdAndTxt(const char* identifier, const char* format, ...);

bool mxIsChar(const mxArray* array);
bool mxIsNumeric(const mxArray* array);
bool mxIsLogical(const mxArray* array);
bool mxIsEmpty(const mxArray* array);
bool mxIsComplex(const mxArray* array);
bool mxIsSparse(const mxArray* array);
bool mxIsDouble(const mxArray* array);
bool mxIsCell(const mxArray* array);
bool mxIsStruct(const mxArray* array);
mxClassID mxGetClassID(const mxArray* array);
size_t mxGetM(const mxArray* array);
size_t mxGetN(const mxArray* array);
size_t mxGetNumberOfElements(const mxArray* array);
mwSize mxGetNumberOfDimensions(const mxArray* array);

char* mxArrayToString(const mxArray* array);
int mxGetString(const mxArray* array, char* text, mwSize bytes);
void* mxMalloc(mwSize bytes);
void* mxCalloc(mwSize count, mwSize bytes);
void mxFree(void* pointer);

double mxGetScalar(const mxArray* array);
mxArray* mxCreateDoubleMatrix(mwSize rows, mwSize columns, mxComplexity complexity);
mxArray* mxCreateString(const char* text);
mxArray* mxCreateStructMatrix(mwSize rows, mwSize columns, int fieldCount, const char** names);
void mxSetFieldByNumber(mxArray* array, mwIndex index, int fieldNumber, mxArray* value);
double* mxGetPr(const mxArray* array);
mxArray* mxCreateDoubleScalar(double value);
mxArray* mxCreateLogicalScalar(mxLogical value);
mxArray* mxCreateStructMatrix(mwSize rows, mwSize columns, int fieldCount, const char** fieldNames);
void mxSetField(mxArray* array, mwIndex index, const char* name, mxArray* value);
mxArray* mxGetField(const mxArray* array, mwIndex index, const char* name);
void mxDestroyArray(mxArray* array);
mxArray* mxCreateNumericMatrix(mwSize rows, mwSize columns, mxClassID classId,
                               mxComplexity complexity);
mxArray* mxCreateLogicalMatrix(mwSize rows, mwSize columns);
void* mxGetData(const mxArray* array);
mxLogical* mxGetLogicals(const mxArray* array);

#ifdef __cplusplus
}
#endif

#endif
