function build_scopegate(sdkFolder, outputFolder)
%BUILD_SCOPEGATE  Builds scopegate with MATLAB's mex command against the vendor's dwf library.
%   build_scopegate            looks for the library in its usual install place
%   build_scopegate(sdkFolder) uses the WaveForms SDK in sdkFolder (on macOS: the folder
%                              that holds dwf.framework)
%   build_scopegate(sdkFolder, outputFolder) puts the result in outputFolder
%   The MEX file, its help text (scopegate.m) and the self-test (scopegate_selftest.m) land in
%   the folder "matlab" beside this file; add that folder to MATLAB's path. On Linux and macOS
%   the MEX file finds the library where it was built against, without LD_LIBRARY_PATH.
%   Octave's mex builds it the same way.
here = fileparts(mfilename('fullpath'));
if nargin < 2 || isempty(outputFolder)
    outputFolder = fullfile(here, 'matlab');
end
if ~exist(outputFolder, 'dir')
    mkdir(outputFolder);
end
if nargin < 1 || isempty(sdkFolder)
    sdkFolder = getenv('DWF_ROOT');
end
isOctave = exist('OCTAVE_VERSION', 'builtin') ~= 0;

% The host's word on the user's interrupt: Octave's own flag, or MATLAB's libut, which mex
% finds beside libmex but does not link by itself.
if isOctave
    interrupt = {fullfile(here, 'platform', 'interrupt_octave.cpp')};
else
    interrupt = {fullfile(here, 'platform', 'interrupt_matlab.cpp'), '-lut'};
end
sources = [listSources(fullfile(here, 'gateway')), listSources(fullfile(here, 'errors')), ...
           listSources(fullfile(here, 'instrument')), instrumentFolderSources(here), ...
           {fullfile(here, 'platform', 'sleep.cpp'), fullfile(here, 'platform', 'library_lock.cpp'), ...
            fullfile(here, 'platform', 'host_build.cpp')}, ...
           interrupt];
% The module's version is the CMake project's, so that both builds report the same.
project = regexp(fileread(fullfile(here, 'CMakeLists.txt')), ...
                 'project\(scopegate VERSION ([0-9.]+)', 'tokens', 'once');
% The separate-complex API with 64-bit sizes (-R2017b), as the CMake builds and the ready-built
% files use it; MATLAB's headers refuse -compatibleArrayDims (MX_COMPAT_32) beside -R2017b.
options = {'-R2017b', ['-I' here], ['-DSCOPEGATE_VERSION=' project{1}]};
if isOctave
    % Octave's mex knows no -outdir; its output name takes the folder.
    options = [options, {'-output', fullfile(outputFolder, 'scopegate')}];
else
    options = [options, {'-output', 'scopegate', '-outdir', outputFolder}];
end
if ispc
    if isempty(sdkFolder)
        sdkFolder = 'C:\Program Files (x86)\Digilent\WaveFormsSDK';
    end
    options = [options, {['-L' fullfile(sdkFolder, 'lib', 'x64')], '-ldwf'}];
elseif ismac
    frameworks = '/Library/Frameworks';
    if ~isempty(sdkFolder)
        frameworks = sdkFolder;
    end
    options = [options, linkerFlags(isOctave, sprintf('-F%s -framework dwf -Wl,-rpath,%s', ...
                                                      frameworks, frameworks))];
else
    if ~isempty(sdkFolder)
        % The loader looks for libdwf.so in that folder too, not only on the system's path.
        libraryFolder = fullfile(sdkFolder, 'lib');
        options = [options, {['-L' libraryFolder]}, ...
                   linkerFlags(isOctave, ['-Wl,-rpath,' libraryFolder])];
    end
    % The stream's worker is a thread of the standard library's.
    options = [options, {'-ldwf', '-lpthread'}];
end

mex(options{:}, sources{:});
copyfile(fullfile(here, 'scopegate.m'), fullfile(outputFolder, 'scopegate.m'));
copyfile(fullfile(here, 'scopegate_selftest.m'), fullfile(outputFolder, 'scopegate_selftest.m'));
fprintf('Built %s\n', fullfile(outputFolder, ['scopegate.' mexext]));
end

function files = listSources(folder)
listing = dir(fullfile(folder, '*.cpp'));
files = cellfun(@(name) fullfile(folder, name), {listing.name}, 'UniformOutput', false);
end

% The sources of every instrument's folder under instrument/ (analog_in, stream, ...).
function files = instrumentFolderSources(here)
files = {};
listing = dir(fullfile(here, 'instrument'));
for entry = listing(:)'
    if entry.isdir && entry.name(1) ~= '.'
        files = [files, listSources(fullfile(here, 'instrument', entry.name))]; %#ok<AGROW>
    end
end
end

% Linker flags as each host's mex takes them: MATLAB's through its LDFLAGS variable, Octave's
% as they are.
function options = linkerFlags(isOctave, flags)
if isOctave
    options = strsplit(flags, ' ');
else
    options = {['LDFLAGS=$LDFLAGS ' flags]};
end
end
