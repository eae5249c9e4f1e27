% The Octave figures: the per-call cost of scopegate beside MEX files that do nothing, and the
% readout beside its floors; printed as the tab-separated lines that run_bench.sh renders.
% Run with the MEX files' folder and this folder on the path, from a folder other than the
% repository's top, whose scopegate.m (the help text) would shadow the MEX file.
function octave_bench()
  dwfsim('reset');
  % A link fast enough that no sample is lost, so that scopegate and the floors move the same
  % samples.
  dwfsim('bandwidth', 1e12);
  % The first configure brings the instrument up and waits 3 s for the inputs to settle: once,
  % before any timing.
  scopegate('configure', 8192, 1e6, 2.5, 'decimate');
  % From here on every call overwrites the oldest line of a full call log, as in a long
  % session, so scopegate and its floors pay alike for their lines.
  bench_floor('filllog');

  section('Per call in Octave (median over batches, time per call)');
  per_call_figures();

  section('Bode sweep in Octave (median time per point)');
  bode_figures();
  scopegate('configure', 8192, 1e6, 2.5, 'decimate');

  section('Readout in Octave (median time per call)');
  readout_figures(8192, 'in 12: 8192 samples x 2, single mode', 30, 10);
  scopegate('configure', 1e6, 1e6, 2.5, 'decimate');
  % Measured before the timed calls of that size; printed after the readout's section.
  [growth, results] = peak_memory_growth(@() scopegate('in', 12));
  floor_growth = peak_memory_growth(@() bench_floor('results', 1e6));
  readout_figures(1e6, 'in 12: 1e6 samples x 2, record mode', 5, 3);

  section('Peak memory during one call in Octave');
  figure_line('in 12: 1e6 samples x 2, record mode', 'B', growth, 'its two results', results, ...
              'growth of peak resident memory (VmHWM)');
  figure_line('', 'B', growth, 'plain loop into new results, returned', floor_growth, ...
              'Octave copies each result on return');
end

function per_call_figures()
  calls = 4000;
  batches = 9;
  configure = per_call({'scopegate(''configure'', 8192, 1e6, 2.5, ''decimate'')', ...
                        'bench_empty(''configure'', 8192, 1e6, 2.5, ''decimate'')', ...
                        'bench_empty()'}, calls, batches);
  figure_line('configure, settings unchanged', 's', configure(1), ...
              'empty MEX, same arguments', configure(2), ...
              sprintf('empty MEX without arguments: %.2f us', configure(3) * 1e6));
  out = per_call({'scopegate(''out'', 1, 2.0)', 'bench_empty(''out'', 1, 2.0)', ...
                  'bench_floor(''out'', 1, 2.0)'}, calls, batches);
  figure_line('out 1, 2 V', 's', out(1), 'empty MEX, same arguments', out(2), '');
  figure_line('', 's', out(1), 'MEX making the same library calls', out(3), ...
              'the instrument''s share: a 4096-sample block');
  rejected = per_call({'try, scopegate(''in'', 3); catch, end', ...
                       'try, bench_empty(''in'', 3); catch, end', ...
                       'try, bench_reject(''in'', 3); catch, end'}, calls, batches);
  figure_line('rejected: in 3 (in try/catch)', 's', rejected(1), ...
              'empty MEX, same arguments', rejected(2), '');
  figure_line('', 's', rejected(1), 'MEX raising the same error', rejected(3), ...
              'Octave''s own cost of an error');
  % Each call a new frequency, so that every setting is written.
  wave = per_call({'scopegate(''wave'', 1, ''sine'', 1000 + mod(k, 2), 1, 0)', ...
                   'bench_floor(''wave'', 1, ''sine'', 1000 + mod(k, 2), 1, 0)'}, calls, batches);
  figure_line('wave 1 sine, frequency changed', 's', wave(1), ...
              'MEX making the same library calls', wave(2), ...
              sprintf('ratio %.2f, goal <= 1.1', wave(1) / wave(2)));
  scopegate('out', 1, 0);
end

% A Bode sweep's points (examples/scopegate_bode.m): a sine, a configure for about 20 of its
% periods, and one acquisition of both inputs, beside the acquisitions alone.
function bode_figures()
  samples = 8192;
  frequencies = logspace(1, 6, 26);
  rates = arrayfun(@(f) 1e8 / round(1e8 / min(1e8, samples * f / 20)), frequencies);
  rounds = 5;
  point = zeros(1, rounds);
  acquisitions = zeros(1, rounds);
  for round = 1:rounds
    started = tic();
    for k = 1:numel(frequencies)
      scopegate('wave', 1, 'sine', frequencies(k), 1, 0);
      scopegate('configure', samples, rates(k), 2.5, 'decimate');
      [x1, x2] = scopegate('in', 12);
    end
    point(round) = toc(started) / numel(frequencies);
    started = tic();
    for k = 1:numel(frequencies)
      [x1, x2] = scopegate('in', 12);
    end
    acquisitions(round) = toc(started) / numel(frequencies);
  end
  scopegate('out', 1, 0);
  figure_line('Bode point: wave, configure, in 12 (8192 x 2)', 's', median(point), ...
              'its acquisition alone', median(acquisitions), ...
              '26 points, 10 Hz to 1 MHz, on the simulated instrument');
end

function readout_figures(samples, description, rounds, runs_per_turn)
  % One untimed run of each binds symbols and fills the floors' arrays.
  [x1, x2] = scopegate('in', 12);
  bench_floor('loop', samples);
  [x1, x2] = bench_floor('results', samples);
  bench_floor('copy', samples);
  % Each alternative gets turns of consecutive runs, as a loop in a user's script makes them;
  % the last results are freed before every run, untimed, so that no run frees another's.
  times = zeros(4, rounds * runs_per_turn);
  for round = 1:rounds
    for alternative = 1:4
      for run = 1:runs_per_turn
        clear x1 x2;
        slot = (round - 1) * runs_per_turn + run;
        switch alternative
          case 1
            started = tic(); [x1, x2] = scopegate('in', 12); times(1, slot) = toc(started);
          case 2
            started = tic(); bench_floor('loop', samples); times(2, slot) = toc(started);
          case 3
            started = tic(); [x1, x2] = bench_floor('results', samples); times(3, slot) = toc(started);
          case 4
            started = tic(); bench_floor('copy', samples); times(4, slot) = toc(started);
        end
      end
    end
  end
  medians = median(times, 2);
  figure_line(description, 's', medians(1), 'plain loop, preallocated arrays', medians(2), '');
  figure_line('', 's', medians(1), 'plain loop into new results, returned', medians(3), ...
              'the same Octave arrays as scopegate''s');
  figure_line('', 's', medians(1), sprintf('memcpy of the same %.0f kB', 16 * samples / 1e3), ...
              medians(4), 'timed as the others, with Octave''s call and tic/toc');
end

% The growth of Octave's peak resident memory during one call of two results, and the bytes
% of the results.
function [growth, results] = peak_memory_growth(two_results)
  resident = status_bytes('VmRSS');
  % Writing 5 resets the peak to the memory resident now.
  clear_refs = fopen('/proc/self/clear_refs', 'w');
  fprintf(clear_refs, '5');
  fclose(clear_refs);
  [x1, x2] = two_results();
  growth = status_bytes('VmHWM') - resident;
  results = numel(x1) * 8 + numel(x2) * 8;
end

function bytes = status_bytes(field)
  text = fileread('/proc/self/status');
  kilobytes = regexp(text, [field ':\s*(\d+) kB'], 'tokens', 'once');
  bytes = str2double(kilobytes{1}) * 1024;
end
