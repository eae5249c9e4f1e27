function build_scopegate(sdkFolder)
%BUILD_SCOPEGATE  Builds scopegate with MATLAB's mex command against the vendor's dwf library.
%   build_scopegate            looks for the library in its usual install place
%   build_scopegate(sdkFolder) uses the WaveForms SDK in sdkFolder
%   The MEX file, its help text (scopegate.m) and the self-test (scopegate_selftest.m) land in
%   the folder "matlab" beside this file; add that folder to MATLAB's path.
here = fileparts(mfilename('fullpath'));
outputFolder = fullfile(here, 'matlab');
if ~exist(outputFolder, 'dir')
    mkdir(outputFolder);
end
if nargin < 1
    sdkFolder = getenv('DWF_ROOT');
end

sources = [listSources(fullfile(here, 'gateway')), listSources(fullfile(here, 'instrument')), ...
           {fullfile(here, 'platform', 'sleep.cpp')}];
% The module's version is the CMake project's, so that both builds report the same.
project = regexp(fileread(fullfile(here, 'CMakeLists.txt')), ...
                 'project\(scopegate VERSION ([0-9.]+)', 'tokens', 'once');
% The separate-complex API with 32-bit dimensions, as the module is written for.
options = {'-R2017b', '-compatibleArrayDims', ['-I' here], ['-DSCOPEGATE_VERSION=' project{1}], ...
           '-output', 'scopegate', '-outdir', outputFolder};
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
    options = [options, {sprintf('LDFLAGS=$LDFLAGS -F%s -framework dwf -Wl,-rpath,%s', ...
                                 frameworks, frameworks)}];
else
    if ~isempty(sdkFolder)
        options = [options, {['-L' fullfile(sdkFolder, 'lib')]}];
    end
    options = [options, {'-ldwf'}];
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
