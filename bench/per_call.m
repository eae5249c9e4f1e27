% Each statement's median time per call, over batches of calls; the statements take turns
% batch by batch, so that a change in the machine's load falls on all of them. A statement may
% use k, the call's number, and data, the optional last argument, made once outside the timing.
function medians = per_call(statements, calls, batches, data)
  if nargin < 4
    data = [];
  end
  loops = cellfun(@(s) sprintf('for k = 1:%d, %s; end', calls, s), statements, ...
                  'UniformOutput', false);
  times = zeros(numel(statements), batches);
  for batch = 1:batches
    for index = 1:numel(statements)
      started = tic();
      eval(loops{index});
      times(index, batch) = toc(started) / calls;
    end
  end
  medians = median(times, 2);
end
